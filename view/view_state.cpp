/*
 * Assigns a fresh ViewState over the shared one, so its member initializers are the only list of
 * start values and the held picture is dropped.
 */
#include "view/view_state.h"

void resetViewState() { viewState = ViewState{}; }

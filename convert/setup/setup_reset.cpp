/*
 * Hands the whole reset on to resetConvert().
 */
#include "convert/setup/setup_reset.h"

#include "convert/convert_reset.h"

void resetConvertSetup() { resetConvert(); }

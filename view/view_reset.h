#pragma once

// Start values of the view and of the libraries below it (the conversions both ways).
void resetView();

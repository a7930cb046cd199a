#pragma once

// The setup screens keep no state between visits; their reset is that of the conversion
// below them.
void resetConvertSetup();

#pragma once
// The decimal mark of number texts follows the user's locale: read at start-up, and again when
// the locale changes while the program runs (the application object watches for that).

namespace platform {

// Sets the process-wide decimal mark from the user's locale.
void ReadDecimalMark();

}  // namespace platform

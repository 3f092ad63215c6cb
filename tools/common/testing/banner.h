// Test helper: recognising the banner that every console compiler prints.
#pragma once

#include <string>

// True when `text` is exactly the three banner lines, each ended by carriage return and line
// feed; the third line's text is free.
bool IsBanner(const std::string& text);

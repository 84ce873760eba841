#pragma once

#include <string>

/// The whole text of a file or Qt resource (":res/shader/..."); "" when it cannot be opened.
std::string readTextResource(const std::string& name);

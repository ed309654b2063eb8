#pragma once
// The user's folders. Paths use "/".
#include "foundation/YString.h"

YString YPathSeparator();

// $HOME; when it is unset or empty, the home folder of the user's account;
// "." when neither is known. withSeparator appends a missing "/".
YString YGetHomeFolder(bool withSeparator);
// Where the settings documents live: the home folder.
YString YGetSettingsFolder(bool withSeparator);

// The program's data folder for the user: $XDG_DATA_HOME (when it is an
// absolute path) or ~/.local/share, plus "vexdral". Created when missing.
// withSeparator chooses whether the result ends with "/".
YString YGetAppDataFolder(bool withSeparator);

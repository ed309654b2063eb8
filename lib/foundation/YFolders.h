#pragma once
// The user's folders. Paths use "/".
#include "foundation/YString.h"

YString YPathSeparator();

// $HOME; when it is unset or empty, the home folder of the user's account;
// "." when neither is known. withSeparator appends a missing "/".
YString YGetHomeFolder(bool withSeparator);
// Where the settings documents live: $XDG_CONFIG_HOME (when it is an
// absolute path) or ~/.config, plus "vexdral". Created when missing.
YString YGetSettingsFolder(bool withSeparator);

// The program's data folder for the user: $XDG_DATA_HOME (when it is an
// absolute path) or ~/.local/share, plus "vexdral". Created when missing.
// withSeparator chooses whether the result ends with "/".
YString YGetAppDataFolder(bool withSeparator);

// The program's read-only data folder (OBD-II databases, images, help,
// catalogs, device files), located from the executable, never from the
// current folder: the build tree's resources when the program runs from the
// build tree, else <prefix>/share/vexdral beside the installed executable.
// withSeparator chooses whether the result ends with "/".
YString YGetProgramDataFolder(bool withSeparator);
// Test seam: a non-empty folder replaces the located one; empty restores it.
void YSetProgramDataFolderForTesting(const YString& folder);

#pragma once
// A save killed part-way leaves its hidden temporary file beside the file it
// was replacing. At start the program clears those of its own (not held by
// a save still running) out of every folder it knows it saves to, so none
// waits there until the next save into that folder.
#include <string>
#include <vector>

class AppSettings;

// The settings file's folder, the user's data folder with its "logs"
// folder, and the folders of the default configuration and of the vehicle
// database; each once, in that order.
std::vector<std::string> FoldersSavedTo(AppSettings& settings);

void RemoveSaveLeftoversAtStart(AppSettings& settings);

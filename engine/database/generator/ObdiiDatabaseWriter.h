#pragma once
// Writes an encrypted OBD-II database file from CSV tables, one table per
// file named after the file (without folder and ".csv"). The file is built
// beside its final name and renamed over it only when complete, so a failed
// run leaves the old file.
#include <string>
#include <vector>

// False with a message when a source cannot be read or parsed, a table name
// repeats, or the database cannot be written.
bool ObdiiWriteDatabase(const std::string& outputFile, const std::string& passPhrase,
                        const std::vector<std::string>& csvFiles, std::string& error);

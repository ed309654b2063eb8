#pragma once
// The text of a source file as the checks of the tree read it.
#include <filesystem>
#include <string>

bool IsWordChar(char c);

// The line (from 1) of the text that holds position.
int LineAt(const std::string& text, size_t position);

// The text with its comments and its string and character literals blanked,
// lines kept, so that what is left is code at the places of the file.
std::string BlankCommentsAndLiterals(const std::string& text);

std::string ReadText(const std::filesystem::path& path);

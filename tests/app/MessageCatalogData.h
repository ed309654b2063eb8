#pragma once
// Message catalogs for tests: the bytes of a GNU .mo file.
#include <string>
#include <utility>
#include <vector>

// A GNU message catalog (.mo) of the given pairs, sorted by original text.
std::string MessageCatalog(std::vector<std::pair<std::string, std::string>> pairs);

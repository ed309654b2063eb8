#pragma once
// Expansion of environment references in texts such as paths.
#include "foundation/YString.h"

// Replaces %NAME%, $NAME, $(NAME) and ${NAME} by the value of the environment
// variable NAME (letters, digits and '_'), in one pass from the left; values
// are not expanded again. A reference to a variable that is not set stays as
// written. A missing closing character is no error. A backslash directly
// before '%' or '$' is dropped and that character is kept literally.
YString YExpandEnvironment(const char* text);

#pragma once
// Turns a drawn cairo image into XPM source text: a C array of strings that
// the program compiles in and wxImage reads. Colours are reduced to 4 bits a
// channel and coded with two characters a pixel.
#include <cairo.h>

#include <string>

std::string ToXpm(cairo_surface_t* image, const std::string& variable);

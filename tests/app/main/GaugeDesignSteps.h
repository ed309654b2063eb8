/*
 * Declares the step that builds and saves a sample gauge dashboard.
 */
#pragma once
#include <string>

void DesignTheGauge(const std::string& vgzPath);

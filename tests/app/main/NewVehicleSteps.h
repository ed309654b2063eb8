#pragma once
// A person's first start-up with an empty home folder: the vehicle question
// answered, a new vehicle made in the vehicle manager and selected, and
// connecting left for later.
#include <vector>

#include <wx/string.h>

#include "ProgramWalk.h"

struct NewVehicle {
  wxString year;  // year and make are picked from the worker's lists
  wxString make;
  wxString model;  // model and type are typed
  wxString type;
};

std::vector<PersonStep> FirstStartWithNewVehicle(const NewVehicle& vehicle);

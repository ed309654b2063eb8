#pragma once
// The alerts in the configuration: the "alerts_list" element, with each
// alert's sound bytes as a blob.
#include <cstddef>
#include <vector>

#include "foundation/YXmlDocument.h"
#include "ui/diagnostics/AlertRules.h"

// The largest sound a configuration may carry; a bigger one loads as no sound.
constexpr size_t kMaxAlertSoundBytes = size_t(16) << 20;

// A new, unattached "alerts_list" element; states and playing flags are not written.
YXmlNode WriteAlertsList(const std::vector<AlertEntry>& alerts);
// The alerts of the "alerts_list" child of alertsData (none when it is null
// or has no list). Every child of the list is an alert; only children named
// "condition" are its conditions. Missing values keep their defaults'
// empty, false or 0 forms.
std::vector<AlertEntry> ReadAlertsList(YXmlNode alertsData);

/*
 * Holds a second, handwritten copy of the status codes with their texts and compares the engine
 * with it in two ways. One test asks the lookup function for each text, and another walks the
 * engine's table to prove that it has the same codes and no others. The last two cover numbers
 * that no code uses and the lifetime of the returned strings. A status code added to the engine's
 * table therefore has to be added here too, or the count no longer agrees.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/ObdiiStatus.h"

namespace {

// One expected pair. Codes are given by their constants and not by number, so these tests notice a
// changed text, a missing row or two constants sharing a number, but not a constant that merely
// gets another unused number in the same order.
struct NamedText {
  ObdiiStatus code;
  const char* text;
};

// Every named code with the text the application shows for it.
const NamedText kNamedTexts[] = {
    {OBDII_STATUS_SUCCESS, "Success."},
    {OBDII_STATUS_MORE_PROCESSING_REQUIRED, "More processing required."},
    {OBDII_STATUS_ERROR, "Error."},
    {OBDII_STATUS_OUT_OF_MEMORY, "Out of memory."},
    {OBDII_STATUS_TIMEOUT, "Timeout."},
    {OBDII_STATUS_NOT_IMPLEMENTED, "Not implemented."},
    {OBDII_STATUS_CANCELLED, "Cancelled."},
    {OBDII_STATUS_SCRIPT_ENGINE_INIT_FAILED, "Failed to initialize script engine."},
    {OBDII_STATUS_NOT_INITIALIZED, "Not initialized."},
    {OBDII_STATUS_ALREADY_INITIALIZED, "Already initialized."},
    {OBDII_STATUS_NOT_FOUND, "Not found."},
    {OBDII_STATUS_INDEX_OUT_OF_RANGE, "Index out of range."},
    {OBDII_STATUS_INVALID_STATE, "Invalid state."},
    {OBDII_STATUS_READ_ERROR, "Error reading data."},
    {OBDII_STATUS_WRITE_ERROR, "Error writing data."},
    {OBDII_STATUS_NO_VEHICLE_SELECTED, "No vehicle selected."},
    {OBDII_STATUS_INVALID_VEHICLE, "Invalid vehicle."},
    {OBDII_STATUS_INVALID_DIAGNOSTIC_SYSTEM, "Invalid diagnostic system."},
    {OBDII_STATUS_DATA_PORT_OPEN_FAILED, "Failed to open data port."},
    {OBDII_STATUS_INTERFACE_COMM_FAILURE, "Interface communication failure."},
    {OBDII_STATUS_UNKNOWN_DATA_PORT_TYPE, "Unknown data port type."},
    {OBDII_STATUS_INVALID_DATA_PORT_TYPE, "Invalid data port type."},
    {OBDII_STATUS_PROTOCOL_DETECTION_ERROR, "Error detecting OBD-II protocol."},
    {OBDII_STATUS_COMM_PORT_CONFIG_ERROR, "Error configuring COMM port."},
    {OBDII_STATUS_INTERFACE_NOT_SUPPORTED, "OBD-II interface is not supported."},
    {OBDII_STATUS_INTERFACE_NOT_CONNECTED, "OBD-II interface is not connected."},
    {OBDII_STATUS_INVALID_MESSAGE_TYPE, "Invalid message type."},
    {OBDII_STATUS_INTERFACE_NOT_FOUND, "OBD-II interface not found."},
    {OBDII_STATUS_INVALID_PROTOCOL, "Invalid protocol."},
    {OBDII_STATUS_INVALID_MESSAGE_FILTER, "Invalid message filter."},
    {OBDII_STATUS_INVALID_INTERFACE_TYPE, "Invalid OBD-II interface type."},
    {OBDII_STATUS_DIAGNOSTIC_PROTOCOL_NOT_SUPPORTED,
     "The specified diagnostic protocol is not supported."},
    {OBDII_STATUS_INVALID_DIAGNOSTIC_SESSION_TYPE, "Invalid diagnostic session type."},
    {OBDII_STATUS_DIAGNOSTIC_SESSION_INIT_ERROR, "Error initializing diagnostic session."},
    {OBDII_STATUS_ESTABLISHING_CONNECTION, "Establishing OBD-II connection."},
    {OBDII_STATUS_REESTABLISHING_CONNECTION, "Re-establishing OBD-II connection."},
    {OBDII_STATUS_COMMUNICATION_ERROR, "OBD-II communication error."},
    {OBDII_STATUS_NO_RESPONSE, "No OBD-II response. Try increasing the OBD-II response timeout."},
    {OBDII_STATUS_UNRECOGNIZED_RESPONSE, "Unrecognized OBD-II response."},
    {OBDII_STATUS_GENERAL_RESPONSE, "General response message received."},
    {OBDII_STATUS_BUS_INIT_ERROR, "Error initializing ISO/KWP bus."},
    {OBDII_STATUS_VEHICLE_COMM_ERROR, "Error establishing vehicle communications."},
    {OBDII_STATUS_MESSAGE_TOO_SHORT, "OBD-II message is too short."},
    {OBDII_STATUS_WRONG_PROTOCOL_TYPE, "Wrong OBD-II protocol type."},
    {OBDII_STATUS_CONFIG_LOAD_ERROR, "Error loading config file."},
    {OBDII_STATUS_CONFIG_PARSE_ERROR, "Error parsing config file."},
    {OBDII_STATUS_PID_CONFIG_LOAD_ERROR, "Error loading PID config file."},
    {OBDII_STATUS_SLOT_CONFIG_LOAD_ERROR, "Error loading SLOT config file."},
    {OBDII_STATUS_UNIT_CONFIG_LOAD_ERROR, "Error loading UNIT config file."},
    {OBDII_STATUS_MODULE_CONFIG_LOAD_ERROR, "Error loading module config file."},
    {OBDII_STATUS_TROUBLE_CODE_DATABASE_LOAD_ERROR, "Error loading trouble code database."},
    {OBDII_STATUS_DATABASE_CREATE_ERROR, "Error instanciating database."},
    {OBDII_STATUS_DATABASE_OPEN_ERROR, "Error opening database."},
    {OBDII_STATUS_DATABASE_QUERY_EXCEPTION, "Database query exception."},
    {OBDII_STATUS_DIAGNOSTIC_SYSTEMS_LOAD_ERROR, "Error loading diagnostic systems."},
    {OBDII_STATUS_PARAMETER_SET_LOAD_ERROR, "Error loading parameter set."},
    {OBDII_STATUS_VEHICLE_SETTINGS_LOAD_ERROR, "Error loading vehicle settings."},
    {OBDII_STATUS_PARAMETER_NOT_FOUND, "Parameter not found."},
    {OBDII_STATUS_PARAMETER_INDEX_OUT_OF_RANGE, "Parameter index out of range."},
    {OBDII_STATUS_PARAMETER_NOT_SUPPORTED, "Parameter is not supported."},
    {OBDII_STATUS_SCRIPT_COMPILE_ERROR, "Error compiling PID script."},
    {OBDII_STATUS_NOT_OBDII_PARAMETER, "Parameter is not an OBD-II parameter."},
    {OBDII_STATUS_SCRIPT_EMPTY, "Parameter script is empty."},
    {OBDII_STATUS_NO_FREEZE_FRAME_SUPPORT, "This parameter does not support freeze frame data."},
    {OBDII_STATUS_SCRIPT_EXECUTE_ERROR, "Error executing script."},
    {OBDII_STATUS_ENGLISH_VALUE_NOT_SET, "English value not set."},
    {OBDII_STATUS_METRIC_VALUE_NOT_SET, "Metric value not set."},
    {OBDII_STATUS_INVALID_PARAMETER_TYPE, "Invalid parameter type."},
    {OBDII_STATUS_UNKNOWN_OPTION, "Unknown environment variable."},
    {OBDII_STATUS_OPTION_NOT_TEXT, "Error: environment variable type is not string."},
    {OBDII_STATUS_OPTION_NOT_NUMBER, "Error: environment variable type is not number."},
    {OBDII_STATUS_UNSUPPORTED_LOGGING_MODE, "Unsupported logging mode."},
    {OBDII_STATUS_UNSUPPORTED_SCAN_MODE, "Unsupported scan mode."},
    {OBDII_STATUS_NO_VALUES_SCANNED, "Error: no parameter values scanned."},
    {OBDII_STATUS_PARAMETER_LIST_EMPTY, "Error: parameter list is empty."},
    {OBDII_STATUS_UNSUPPORTED_VALIDATION_MODE, "Unsupported validation mode."},
    {OBDII_STATUS_LOGGING_NOT_STOPPED, "Logging is not stopped."},
    {OBDII_STATUS_LOGGING_ALREADY_STOPPED, "Logging is already stopped."},
    {OBDII_STATUS_LOGGING_ALREADY_PAUSED, "Logging is already paused."},
    {OBDII_STATUS_LOGGING_NOT_PAUSED, "Logging is not paused."},
    {OBDII_STATUS_LOGGING_NOT_STARTED, "Logging is not started."},
    {OBDII_STATUS_LOGGING_ALREADY_STARTED, "Logging is already started."},
    {OBDII_STATUS_UNKNOWN_AUX_INPUT_TYPE, "Unknown aux input type."},
    {OBDII_STATUS_AUX_INPUT_NOT_CONNECTED, "Aux input not connected."},
    {OBDII_STATUS_NO_AUX_INPUT_FREEZE_FRAME_VALUE, "No aux input freeze frame value."},
    {OBDII_STATUS_AUX_INPUT_DATA_NOT_VALID, "Aux input data not valid."},
    {OBDII_STATUS_AUX_INPUT_DATA_NOT_READY, "Aux input data not ready."},
    {OBDII_STATUS_MODULE_NOT_FOUND, "Module not found."},
    {OBDII_STATUS_MODULE_INFO_VALUE_NOT_FOUND, "Module info value not found."},
    {OBDII_STATUS_MODULE_INFO_DATA_TYPE_NOT_FOUND, "Module info data type not found."},
    {OBDII_STATUS_PLUGIN_LOAD_FAILED, "Failed to load plugin file."},
    {OBDII_STATUS_PLUGIN_API_VERSION_FAILED, "Failed to get plugin API version."},
    {OBDII_STATUS_PLUGIN_API_VERSION_UNSUPPORTED, "Unsupported plugin API version."},
    {OBDII_STATUS_PLUGIN_FUNCTIONS_FAILED, "Failed to get plugin function pointers."},
    {OBDII_STATUS_PLUGIN_INIT_ERROR, "Error initializing plugin."},
    {OBDII_STATUS_PLUGIN_PID_INFO_ERROR, "Error getting plugin PID info."},
    {OBDII_STATUS_PLUGIN_API_CALL_FAILED, "Plugin API call failed."},
    {OBDII_STATUS_PLUGIN_NOT_LOADED, "Plugin not loaded."},
    {OBDII_STATUS_PLUGIN_ALREADY_LOADED, "Plugin is already loaded."},
    {OBDII_STATUS_INVALID_O2_SENSOR_NUMBER, "Invalid O2 sensor number."},
};

// Texts are compared character by character, including punctuation and spelling, so rewording a
// message in the engine needs the same change in the list above.
TEST(ObdiiStatusTest, EveryNamedCodeHasItsText) {
  for (const NamedText& entry : kNamedTexts) {
    // EXPECT lets the loop go on, so one run reports all wrong texts. The code is added to the
    // message because the comparison alone would print only the two strings.
    EXPECT_STREQ(entry.text, ObdiiGetStatusText(entry.code)) << "code " << entry.code;
  }
}

// Equality is proved in steps: the codes in the list above are distinct, the table has as many
// rows, each row's code is in the list, and the strict order rules out repeats in the table.
// Leaving out one step would open a gap: a table with one code twice and another missing still has
// the right count, and only the order check catches it.
TEST(ObdiiStatusTest, TableListsExactlyTheNamedCodesInAscendingOrder) {
  size_t count = 0;
  const ObdiiStatusText* table = ObdiiGetStatusTextTable(&count);
  std::set<ObdiiStatus> named;
  for (const NamedText& entry : kNamedTexts) {
    // The second part of insert's result is false when the code is already in the set. This
    // reports the repeated entry directly, where otherwise only a count that is one too low would
    // show.
    EXPECT_TRUE(named.insert(entry.code).second) << "code named twice: " << entry.code;
  }
  // Counts the set and not the array, so the comparison is between distinct codes. The order of
  // kNamedTexts doesn't matter here, and a new entry may go anywhere in it.
  ASSERT_EQ(named.size(), count);
  for (size_t i = 0; i < count; ++i) {
    EXPECT_EQ(1u, named.count(table[i].code)) << "unnamed code " << table[i].code;
    // The first row has no predecessor, and i - 1 would wrap around for the unsigned index 0.
    if (i > 0) {
      // Strictly less, so two neighbouring rows with the same code fail as well as two in the
      // wrong order.
      EXPECT_LT(table[i - 1].code, table[i].code);
    }
  }
}

// The numbers are ones that no status uses, from small ones such as 2 up to the largest 32-bit
// value, and the lookup must give the fallback text and not that of a neighbouring code. If a new
// status takes one of them, for example 450, that number has to leave this list.
TEST(ObdiiStatusTest, CodesOutsideTheTableAreUnknownErrors) {
  const ObdiiStatus unknown[] = {2,   9,   15,  49,  99,   118,  208,  313,  450,
                                 603, 711, 805, 903, 1009, 1099, 1101, 9999, 0xFFFFFFFFu};
  for (ObdiiStatus code : unknown) {
    EXPECT_STREQ("Unknown error.", ObdiiGetStatusText(code)) << "code " << code;
  }
}

// EXPECT_EQ on two char pointers compares addresses and not characters, unlike the EXPECT_STREQ
// used above. Equal addresses show that repeated calls hand out the same string and don't build a
// new one each time.
TEST(ObdiiStatusTest, TextIsStatic) {
  EXPECT_EQ(ObdiiGetStatusText(110), ObdiiGetStatusText(110));
  // Both numbers are among the unknown codes above, so all they can share is the single fallback
  // string. A fallback that put the number into its text would fail here.
  EXPECT_EQ(ObdiiGetStatusText(450), ObdiiGetStatusText(9999));
}

}  // namespace

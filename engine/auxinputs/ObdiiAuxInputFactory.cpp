/*
 * Maps auxiliary-input names and type ids to the code that creates their readers and adds their
 * PIDs, by way of the kKinds table. Creation by name finds the id, then opens the port, then ends
 * in ObdiiAuxInputCreateOnPort, which builds the reader and hands it to the context. Listing PIDs
 * is a separate path through the same table and needs no port. ObdiiInstallAuxInputs registers the
 * two functions that take a type name with the engine.
 */
#include "engine/auxinputs/ObdiiAuxInputFactory.h"

#include <strings.h>

#include <cstring>

#include "engine/ObdiiAuxInputHooks.h"
#include "engine/ObdiiContext.h"
#include "engine/ObdiiDataPort.h"
#include "engine/ObdiiInterfaceFactory.h"
#include "engine/ObdiiPidList.h"
#include "engine/auxinputs/ObdiiAuxInputAEM.h"
#include "engine/auxinputs/ObdiiAuxInputKSN.h"
#include "engine/auxinputs/ObdiiAuxInputLM1.h"
#include "engine/auxinputs/ObdiiAuxInputTechEdge.h"
#include "engine/auxinputs/ObdiiAuxInputZeitronix.h"
#include "engine/auxinputs/ObdiiPidAuxInputAEM.h"
#include "engine/auxinputs/ObdiiPidAuxInputKSN.h"
#include "engine/auxinputs/ObdiiPidAuxInputLM1.h"
#include "engine/auxinputs/ObdiiPidAuxInputTechEdge.h"
#include "engine/auxinputs/ObdiiPidAuxInputZeitronix.h"
#include "engine/auxinputs/ObdiiPidJ2534Channel.h"
#include "engine/ports/ObdiiDataPortFactory.h"

namespace {

typedef ObdiiAuxInput* (*CreateReaderFunction)(ObdiiContext* context, ObdiiDataPort* port, bool import);
typedef void (*AddPidsFunction)(ObdiiContext* context, ObdiiPidList& list);

// The unnamed flag is there to fit CreateReaderFunction. The reader is built the same way for an
// import; ObdiiAuxInputCreateOnPort makes the difference when it hands the reader to the context.
template <class Reader>
ObdiiAuxInput* CreateReader(ObdiiContext* context, ObdiiDataPort* port, bool) {
  return new Reader(context, port);
}

// Pid must offer a static SensorIds() and a constructor from the context and one id, so a new kind
// of PID has to follow that form to use this template.
template <class Pid>
void AddPids(ObdiiContext* context, ObdiiPidList& list) {
  for (uint32_t sensorId : Pid::SensorIds()) list.Add(new Pid(context, sensorId));
}

struct AuxInputKind {
  ObdiiAuxInputType type;
  const char* typeName;
  CreateReaderFunction createReader;  // null: a kind with PIDs only, unknown to creation
  AddPidsFunction addPids;
};

// The entries without a reader share type 0, so a type does not identify them; they are found by
// name, for their PIDs.
const AuxInputKind kKinds[] = {
    {OBDII_AUX_INPUT_LM1, "LM-1", &CreateReader<ObdiiAuxInputLM1>, &AddPids<ObdiiPidAuxInputLM1>},
    {OBDII_AUX_INPUT_AEM, "AEM", &CreateReader<ObdiiAuxInputAEM>, &AddPids<ObdiiPidAuxInputAEM>},
    {OBDII_AUX_INPUT_TECHEDGE, "TechEdge", &CreateReader<ObdiiAuxInputTechEdge>, &AddPids<ObdiiPidAuxInputTechEdge>},
    {OBDII_AUX_INPUT_KSN, "KSN", &CreateReader<ObdiiAuxInputKSN>, &AddPids<ObdiiPidAuxInputKSN>},
    {OBDII_AUX_INPUT_ZEITRONIX, "Zeitronix", &CreateReader<ObdiiAuxInputZeitronix>,
     &AddPids<ObdiiPidAuxInputZeitronix>},
    {0, "Kiltrax", nullptr, &ObdiiAddKiltraxChannelPids},
    {0, "Ulvoz", nullptr, &ObdiiAddUlvozChannelPids},
};

// Returns the first entry of the type, which may be one without a reader, so the caller has to
// test createReader as well as the pointer.
const AuxInputKind* FindKind(ObdiiAuxInputType type) {
  for (const AuxInputKind& kind : kKinds) {
    if (kind.type == type) return &kind;
  }
  return nullptr;
}

}  // namespace

ObdiiStatus ObdiiAuxInputCreateByName(const char* portName, const char* typeName, ObdiiContext* context,
                                      bool import) {
  for (const AuxInputKind& kind : kKinds) {
    // The null test comes first because strcmp needs two valid strings. Kinds without a reader are
    // passed over, so "Kiltrax" ends as an unknown type here.
    if (typeName && kind.createReader && strcmp(kind.typeName, typeName) == 0) {
      return ObdiiAuxInputCreate(portName, kind.type, context, import);
    }
  }
  return OBDII_STATUS_UNKNOWN_AUX_INPUT_TYPE;
}

ObdiiStatus ObdiiAuxInputCreate(const char* portName, ObdiiAuxInputType type, ObdiiContext* context, bool import) {
  // The ports of auxiliary inputs and imports open as the interfaces' do,
  // through the program's opener when one is installed.
  const ObdiiDataPortOpenFunction open = ObdiiGetDataPortOpener();
  // An installed opener replaces ObdiiOpenDataPort altogether: when it returns null, the built-in
  // one is not tried.
  ObdiiDataPort* port = open ? open(portName) : ObdiiOpenDataPort(portName);
  if (!port) return OBDII_STATUS_DATA_PORT_OPEN_FAILED;
  return ObdiiAuxInputCreateOnPort(port, type, context, import);
}

ObdiiStatus ObdiiAuxInputCreateOnPort(ObdiiDataPort* port, ObdiiAuxInputType type, ObdiiContext* context,
                                      bool import) {
  const AuxInputKind* kind = FindKind(type);
  if (!kind || !kind->createReader) {
    // The caller has already given the port away, so with no reader to take it, it must be freed
    // here.
    delete port;
    return OBDII_STATUS_UNKNOWN_AUX_INPUT_TYPE;
  }
  ObdiiAuxInput* reader = kind->createReader(context, port, import);
  if (import) {
    context->SetImportAuxInput(reader);
  } else {
    context->AddAuxInput(reader);
  }
  return OBDII_STATUS_SUCCESS;
}

bool ObdiiAuxInputAddPids(ObdiiContext* context, const char* typeName, ObdiiPidList& list) {
  for (const AuxInputKind& kind : kKinds) {
    // Case is ignored here but not in ObdiiAuxInputCreateByName: "aem" finds its PIDs but creates
    // no reader.
    if (typeName && kind.addPids && strcasecmp(kind.typeName, typeName) == 0) {
      kind.addPids(context, list);
      return true;
    }
  }
  return false;
}

void ObdiiInstallAuxInputs() { ObdiiRegisterAuxInputs(&ObdiiAuxInputCreateByName, &ObdiiAuxInputAddPids); }

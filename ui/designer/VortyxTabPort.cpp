#include "ui/designer/VortyxTabPort.h"

#include "app/config/AppSettings.h"
#include "app/config/ConfigurationDocument.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"

namespace {

class ProgramPort : public VortyxTabPort {
 public:
  wxArrayString GetRecentDashboards() override {
    AppSettings* settings = GetAppSettings();
    return settings ? settings->GetRecentDashboards() : wxArrayString();
  }
  void AddRecentDashboard(const wxString& path) override {
    if (AppSettings* settings = GetAppSettings()) settings->AddRecentDashboard(path);
  }
  void SetConfigurationModified() override {
    VexdralFrame* frame = GetMainFrame();
    if (frame && frame->GetConfigurationDocument()) frame->GetConfigurationDocument()->SetModified(true);
  }
  void RunMainCommand(int commandId) override {
    if (VexdralFrame* frame = GetMainFrame()) frame->RunCommand(commandId);
  }
};

}  // namespace

std::unique_ptr<VortyxTabPort> CreateProgramVortyxTabPort() { return std::make_unique<ProgramPort>(); }

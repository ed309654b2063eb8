#pragma once
// The "Trouble Codes" tool window: the stored and pending codes of the last
// read, the check-engine lamp, and the buttons that read, clear (after a
// confirmation) and show the extra trouble-code information. Below them sits
// a section that stays hidden (the lamp picture and text, an offline lookup
// and the description page); it is still kept up to date. The main window
// hands the worker's results to the tab as events. Selecting another vehicle
// takes the codes and the lamp away.
#include <memory>
#include <vector>

#include "app/events/VexdralEvents.h"
#include "app/toolwindows/VexdralChildFrame.h"
#include "foundation/YArrayString.h"
#include "ui/diagnostics/TroubleCodeRules.h"

class CheckEngineLightPanel;
class wxBoxSizer;
class wxButton;
class wxComboBox;
class wxHtmlWindow;
class wxListCtrl;
class wxListEvent;
class wxScrolledWindow;
class wxStaticBitmap;
class wxStaticText;
class wxTextCtrl;

class ShellContext;

class TroubleCodeFrame : public VexdralChildFrame {
 public:
  enum : wxWindowID {
    kPanelId = 17501,
    kPendingListId = 17502,
    kManufacturerId = 17505,
    kCodeEntryId = 17506,
    kLookupId = 17507,
    kDescriptionId = 17509,
    kLampId = 17510,
    kReadId = 17512,
    kClearId = 17513,
    kExtraInfoId = 17514,
    kStoredListId = 17515,
    kExtraInfoDialogId = 10351,
  };

  TroubleCodeFrame(ShellContext& shell, wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
                   const wxPoint& position, const wxSize& size, long style);
  ~TroubleCodeFrame() override;

  bool Create(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
              const wxSize& size, long style);

  void UpdateTroubleCodes(const ObdTroubleCodesEvent& event);
  void SetExtraInfo(const ObdDtcExtraInfoEvent& event);
  void SetDescription(const ObdDtcDescriptionEvent& event);
  void SetManufacturerList(const YArrayString& manufacturers) override;
  void OnOtherVehicleSelected() override { ClearReadings(); }
  bool CanPrint() override { return true; }
  wxPrintout* CreatePrintout() override;

  // The report's body as printed.
  wxString BuildReportBody() const;

  CheckEngineLightPanel* GetLampPanel() const { return m_lamp; }
  wxListCtrl* GetStoredList() const { return m_storedList; }
  wxListCtrl* GetPendingList() const { return m_pendingList; }
  wxStaticText* GetMilText() const { return m_milText; }
  wxComboBox* GetManufacturerChoice() const { return m_manufacturer; }
  wxTextCtrl* GetCodeEntry() const { return m_codeEntry; }
  wxHtmlWindow* GetDescriptionPage() const { return m_description; }
  const ObdDtcExtraInfoEvent& GetExtraInfo() const { return *m_extraInfo; }

 private:
  void CreateControls();
  // No codes and the grey lamp, as before the first read.
  void ClearReadings();
  void UpdateMilStatus();
  void FillList(wxListCtrl* list, const std::vector<TroubleCodeRow>& rows);
  std::vector<TroubleCodeRow> ListRows(wxListCtrl* list) const;

  void OnReadTroubleCodes(wxCommandEvent& event);
  void OnClearTroubleCodes(wxCommandEvent& event);
  void OnExtraInfo(wxCommandEvent& event);
  void OnLookupDescription(wxCommandEvent& event);
  void OnStoredCodeSelected(wxListEvent& event);
  void OnUpdateAlwaysEnabled(wxUpdateUIEvent& event);
  void OnTroubleCodesEvent(ObdTroubleCodesEvent& event);
  void OnExtraInfoEvent(ObdDtcExtraInfoEvent& event);
  void OnDescriptionEvent(ObdDtcDescriptionEvent& event);

  void ReadTroubleCodes();
  void LookupDescription();

  ShellContext& m_shell;
  std::unique_ptr<ObdDtcExtraInfoEvent> m_extraInfo;
  // The last stored-code read: whether it succeeded and how many codes it found.
  bool m_storedCodesRead = false;
  uint32_t m_storedCodeCount = 0;

  wxScrolledWindow* m_panel = nullptr;
  wxBoxSizer* m_panelSizer = nullptr;
  wxBoxSizer* m_lowerSection = nullptr;
  CheckEngineLightPanel* m_lamp = nullptr;
  wxButton* m_readButton = nullptr;
  wxButton* m_clearButton = nullptr;
  wxListCtrl* m_storedList = nullptr;
  wxListCtrl* m_pendingList = nullptr;
  wxStaticBitmap* m_milPicture = nullptr;
  wxStaticText* m_milText = nullptr;
  wxComboBox* m_manufacturer = nullptr;
  wxTextCtrl* m_codeEntry = nullptr;
  wxHtmlWindow* m_description = nullptr;

  wxDECLARE_CLASS(TroubleCodeFrame);
  wxDECLARE_EVENT_TABLE();
};

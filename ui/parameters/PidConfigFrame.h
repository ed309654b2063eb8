#pragma once
// The "PID Config" tab: every PID the engine offers for the vehicle, in a
// filtered, sortable list with a check box per row (logged or not), and the
// commands that log them, show them in English or metric units, give them a
// priority and validate which ones the vehicle supports. Changes to the
// selection are made in the configuration's PID selection; what the engine
// must know goes to the worker as commands, through the shell.
#include <functional>
#include <vector>

#include "app/toolwindows/VexdralChildFrame.h"
#include "ui/parameters/PidConfigList.h"

class PidConfigCheckedListCtrl;
class ShellContext;
class YWSearchControl;
class YWSearchControlEvent;
class wxCheckBox;
class wxComboBox;
class wxListEvent;
class wxMenu;
class wxRadioButton;
class wxStatusBar;

class PidConfigFrame : public VexdralChildFrame {
 public:
  enum : wxWindowID {
    kEnglishId = 13001,
    kMetricId = 13002,
    kSelectAllId = 13003,
    kSearchAllId = 13004,
    kValidateId = 13005,
    kCheckId = 13006,
    kUncheckId = 13007,
    kSupportedOnlyId = 13008,
    kCategoryId = 13009,
    kTypeId = 13010,
    kManufacturerId = 13011,
    kListId = 13012,
    kStatusBarId = 13013,
    kSearchShownId = 13014,
    kSearchId = 10395,
    kMenuEnglishId = 15500,
    kMenuMetricId = 15501,
    kMenuCheckId = 15502,
    kMenuUncheckId = 15503,
    kMenuPriority1Id = 15504,
    kMenuPriority2Id = 15505,
    kMenuPriority3Id = 15506,
  };

  PidConfigFrame(ShellContext& shell, wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
                 const wxPoint& position, const wxSize& size, long style);
  ~PidConfigFrame() override;

  bool Create(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
              const wxSize& size, long style);

  void OnPidListChanged() override;

  // The list's cells, asked for by the virtual list.
  wxString GetItemText(long row, long column) const;
  int GetItemImage(long row, long column) const;

  // Logs the row's PID when it is not logged, else stops logging it.
  void ToggleItem(long row);
  // Selects the row of the PID (changing the filters when they hide it);
  // an error box when the PID is unknown or still not listed.
  void FindPid(const wxString& uniqueId);
  void SortByColumn(int column);
  void SetPriority(uint32_t priority);
  // The item menu as a right click at point (list coordinates) builds it;
  // the caller owns it.
  wxMenu* BuildItemMenu();
  void ShowItemMenu(const wxPoint& point);
  // Hands the vehicle's stored PID information or the configuration's
  // units and priorities to the engine.
  void PostUpdatePidInfoCommand(bool applyInfo, bool applyConfig);

  const PidConfigList& GetModel() const { return m_model; }
  PidConfigCheckedListCtrl* GetList() const { return m_list; }
  // The tab's own status bar with the counts.
  wxStatusBar* GetCountsBar() const { return m_statusBar; }
  wxCheckBox* GetSupportedOnly() const { return m_supportedOnly; }
  wxComboBox* GetCategoryFilter() const { return m_category; }
  wxComboBox* GetTypeFilter() const { return m_type; }
  wxComboBox* GetManufacturerFilter() const { return m_manufacturer; }
  wxRadioButton* GetSearchAll() const { return m_searchAll; }
  wxRadioButton* GetSearchShown() const { return m_searchShown; }
  YWSearchControl* GetSearchControl() const { return m_search; }
  // The selected rows in row order.
  std::vector<long> GetSelectedRows() const;

 private:
  void CreateControls();
  void CreateImageList();
  void RebuildList();
  void RefreshList();
  void UpdateCounts();
  void ApplyListOrder();
  void BuildSearchChoices();
  void AppendOffered(const PidConfigList::Offered& offered);
  // The filter controls into the model, and back.
  void ReadFilters();
  void ShowFilters();
  // Posts, for each selected row in row order, its record as change leaves it.
  void PostPidConfigs(const std::function<void(PidInfoRecord&)>& change);
  void SetUnitSystem(uint32_t unitSystem);
  void SetSelected(bool selected);
  void ShowError(const wxString& message);

  void OnFilterChanged(wxCommandEvent& event);
  void OnSearchScopeChanged(wxCommandEvent& event);
  void OnColumnClick(wxListEvent& event);
  void OnSearchSelected(YWSearchControlEvent& event);
  void OnEnglish(wxCommandEvent& event);
  void OnMetric(wxCommandEvent& event);
  void OnSelectAll(wxCommandEvent& event);
  void OnValidate(wxCommandEvent& event);
  void OnCheck(wxCommandEvent& event);
  void OnUncheck(wxCommandEvent& event);
  void OnPriority(wxCommandEvent& event);
  void OnUpdateNeedsSelection(wxUpdateUIEvent& event);
  void OnUpdateValidate(wxUpdateUIEvent& event);
  void OnItemRightClick(wxListEvent& event);
  void OnListChar(wxKeyEvent& event);

  ShellContext& m_shell;
  PidConfigList m_model;
  wxCheckBox* m_supportedOnly = nullptr;
  YWSearchControl* m_search = nullptr;
  wxRadioButton* m_searchAll = nullptr;
  wxRadioButton* m_searchShown = nullptr;
  wxComboBox* m_category = nullptr;
  wxComboBox* m_type = nullptr;
  wxComboBox* m_manufacturer = nullptr;
  PidConfigCheckedListCtrl* m_list = nullptr;
  wxStatusBar* m_statusBar = nullptr;

  wxDECLARE_CLASS(PidConfigFrame);
  wxDECLARE_EVENT_TABLE();
};

#pragma once
// Prints a printout to a PDF file through GTK's own printer DC, as the
// program's printer does behind GTK's print dialog (wxGtkPrinter), without
// the dialog: a GTK print operation that exports its pages to the file.
// GTK's printer DC is not the cairo DC the program's own PDF printer
// (YGPrintToPdf) draws with, and it has faults of its own that only a print
// through it shows. GTK is in the process through the toolkit, so its
// functions are looked up by name.
#include <wx/dcprint.h>
#include <wx/gtk/print.h>
#include <wx/print.h>

#include <memory>
#include <string>

#include "app/base/ToolkitFunction.h"

namespace gtk_print_to_pdf {

struct Job {
  wxPrintout* printout = nullptr;
  int dpi = 0;
  std::unique_ptr<wxPrinterDC> dc;
  int minPage = 1;
  int maxPage = 1;
  bool ok = true;
};

// What wxGtkPrinter::BeginPrint does: the printer DC on the operation's
// context at the printer's resolution, the printout laid out on it.
inline void BeginPrint(GtkPrintOperation* operation, GtkPrintContext* context, void* data) {
  auto* job = static_cast<Job*>(data);
  wxPrintData printData;
  // The printer DC's resolution is the print quality in dots per inch.
  printData.SetQuality(job->dpi);
  static_cast<wxGtkPrintNativeData*>(printData.GetNativeData())->SetPrintContext(context);
  job->dc = std::make_unique<wxPrinterDC>(printData);
  wxPrintout& printout = *job->printout;
  if (!job->dc->IsOk()) {
    job->ok = false;
    return;
  }
  int width = 0, height = 0, widthMm = 0, heightMm = 0;
  job->dc->GetSize(&width, &height);
  job->dc->GetSizeMM(&widthMm, &heightMm);
  printout.SetPPIScreen(wxGetDisplayPPI());
  printout.SetPPIPrinter(job->dc->GetResolution(), job->dc->GetResolution());
  printout.SetDC(job->dc.get());
  printout.SetPageSizePixels(width, height);
  printout.SetPaperRectPixels(wxRect(0, 0, width, height));
  printout.SetPageSizeMM(widthMm, heightMm);
  printout.OnPreparePrinting();
  int fromPage = 0, toPage = 0;
  printout.GetPageInfo(&job->minPage, &job->maxPage, &fromPage, &toPage);
  job->ok = job->maxPage >= job->minPage && job->minPage >= 1;
  printout.OnBeginPrinting();
  FindToolkitFunction<void (*)(GtkPrintOperation*, int)>("gtk_print_operation_set_n_pages")(
      operation, job->ok ? job->maxPage - job->minPage + 1 : 1);
}

// What wxGtkPrinter::DrawPage does for every page.
inline void DrawPage(GtkPrintOperation*, GtkPrintContext*, int pageIndex, void* data) {
  auto* job = static_cast<Job*>(data);
  if (!job->ok) return;
  wxPrintout& printout = *job->printout;
  const int page = job->minPage + pageIndex;
  if (page == job->minPage && !printout.OnBeginDocument(job->minPage, job->maxPage)) job->ok = false;
  if (printout.HasPage(page)) {
    job->dc->StartPage();
    job->ok = printout.OnPrintPage(page) && job->ok;
    job->dc->EndPage();
  }
  if (page == job->maxPage) printout.OnEndDocument();
}

inline void EndPrint(GtkPrintOperation*, GtkPrintContext*, void* data) {
  static_cast<Job*>(data)->printout->OnEndPrinting();
}

}  // namespace gtk_print_to_pdf

// Prints every page of the printout into the file, on A4 paper (210 x 297
// mm: whole millimetres, the paper the program's PDF printer takes the same)
// at the resolution (dots per inch). False when GTK is not in the process,
// the file cannot be written, or the printout refuses a page.
inline bool GtkPrintToPdf(wxPrintout& printout, const std::string& path, int dpi) {
  using namespace gtk_print_to_pdf;
  using Callback = void (*)();
  const auto create = FindToolkitFunction<GtkPrintOperation* (*)()>("gtk_print_operation_new");
  const auto connect =
      FindToolkitFunction<unsigned long (*)(void*, const char*, Callback, void*, void*, int)>("g_signal_connect_data");
  const auto exportTo =
      FindToolkitFunction<void (*)(GtkPrintOperation*, const char*)>("gtk_print_operation_set_export_filename");
  const auto run = FindToolkitFunction<int (*)(GtkPrintOperation*, int, void*, void**)>("gtk_print_operation_run");
  const auto unref = FindToolkitFunction<void (*)(void*)>("g_object_unref");
  const auto freeError = FindToolkitFunction<void (*)(void*)>("g_error_free");
  const auto newSetup = FindToolkitFunction<void* (*)()>("gtk_page_setup_new");
  const auto newPaper = FindToolkitFunction<void* (*)(const char*)>("gtk_paper_size_new");
  const auto freePaper = FindToolkitFunction<void (*)(void*)>("gtk_paper_size_free");
  const auto setPaper = FindToolkitFunction<void (*)(void*, void*)>("gtk_page_setup_set_paper_size_and_default_margins");
  const auto useSetup =
      FindToolkitFunction<void (*)(GtkPrintOperation*, void*)>("gtk_print_operation_set_default_page_setup");
  if (!create || !connect || !exportTo || !run || !unref || !freeError || !newSetup || !newPaper || !freePaper ||
      !setPaper || !useSetup)
    return false;
  // The printer asks for the pages before its dialog shows.
  int minPage = 0, maxPage = 0, fromPage = 0, toPage = 0;
  printout.GetPageInfo(&minPage, &maxPage, &fromPage, &toPage);
  Job job;
  job.printout = &printout;
  job.dpi = dpi;
  GtkPrintOperation* operation = create();
  connect(operation, "begin-print", reinterpret_cast<Callback>(&BeginPrint), &job, nullptr, 0);
  connect(operation, "draw-page", reinterpret_cast<Callback>(&DrawPage), &job, nullptr, 0);
  connect(operation, "end-print", reinterpret_cast<Callback>(&EndPrint), &job, nullptr, 0);
  exportTo(operation, path.c_str());
  void* const setup = newSetup();
  void* const a4 = newPaper("iso_a4");
  setPaper(setup, a4);
  freePaper(a4);
  useSetup(operation, setup);
  unref(setup);
  void* error = nullptr;
  // GTK_PRINT_OPERATION_ACTION_EXPORT; GTK_PRINT_OPERATION_RESULT_APPLY.
  constexpr int kExport = 3, kApplied = 1;
  const int result = run(operation, kExport, nullptr, &error);
  if (error) freeError(error);
  unref(operation);
  printout.SetDC(nullptr);
  return result == kApplied && job.ok;
}

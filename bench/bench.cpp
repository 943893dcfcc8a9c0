// Prints what a tick, start-up and memory cost, each beside its floor measured in the same run.
//
// usage: panomet_bench Orvik_Panomet.exe bare_window.exe

#include <windows.h>
// psapi.h needs windows.h before it.
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../tests/e2e/program.h"
#include "allocations.h"
#include "platform/win32/control_peer.h"
#include "platform/win32/form_peer.h"
#include "table.h"
#include "timing.h"
#include "ui/panomet.h"
#include "vcl/vcl.h"

namespace {

using panomet::Form1;

// The floor of a tick: three metrics and three work-area queries. The volatile sink keeps their
// results in use, so the compiler cannot drop them.
void BareCalls() {
  volatile int sink = GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN) +
                      GetSystemMetrics(SM_CXVIRTUALSCREEN);
  for (int i = 0; i < 3; ++i) {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    sink = sink + int(work.left);
  }
}

int paints = 0;
// One slot for all the fields: the loop in MeasureTick overwrites it for each, so the fields must
// share one previous window procedure.
WNDPROC editProc = nullptr;

LRESULT CALLBACK CountPaints(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) ++paints;
  return CallWindowProcW(editProc, window, message, wParam, lParam);
}

// Measures in this process, on a live form. The first tick, made before the timing, fills the
// fields, so the timed ticks find nothing to change.
void MeasureTick(bench::Table& rows) {
  vcl::Application->CreateForm(Form1);
  Form1->Show();
  const auto fields = panomet::ShownFields(*Form1);
  Form1->Timer1Timer(nullptr);
  const auto [tick, floor] =
      bench::MicrosecondsPerCall([] { Form1->Timer1Timer(nullptr); }, BareCalls);
  rows.Add({"one tick, nothing changed (us)", bench::Fixed(tick, 2),
            bench::Fixed(floor, 2) + " (6 bare calls)",
            "<= 1.1 x floor (now " + bench::Fixed(tick / floor, 2) + " x)"});

  // Averaged over 1000 ticks, so even a rare allocation shows: 5 in the whole loop print as 0.005.
  const long before = bench::Allocations();
  for (int i = 0; i < 1000; ++i) Form1->Timer1Timer(nullptr);
  const double perTick = double(bench::Allocations() - before) / 1000;  // before the row's strings
  rows.Add({"heap allocations per tick", bench::Fixed(perTick, 3), "", "0"});

  HWND window = vcl::win32::HandleOf(Form1->Peer());
  for (auto* field : fields) {
    HWND edit = vcl::win32::HandleOf(field->Peer());
    editProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountPaints)));
  }
  // The first redraw invalidates and paints everything, which clears any paint still pending, and
  // only then is the counter zeroed. The second redraw does not invalidate, so it paints just what
  // the tick itself marked dirty.
  const auto paintsAfterTick = [&] {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    paints = 0;
    Form1->Timer1Timer(nullptr);
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    return paints;
  };
  rows.Add({"repaints per tick, nothing changed", std::to_string(paintsAfterTick()), "", "0"});
  // Makes one field's text differ from its value. The paint this causes is used up by the first
  // redraw in paintsAfterTick and is not counted.
  SetWindowTextW(vcl::win32::HandleOf(fields[2]->Peer()), L"x");
  rows.Add({"repaints per tick, one value changed", std::to_string(paintsAfterTick()), "",
            "1 (that field only)"});
  vcl::Application->DestroyComponents();
}

struct StartUp {
  double shownMs = 0;
  double refreshedMs = 0;
  // Both sizes are in bytes; MeasureProcesses turns them into KB.
  SIZE_T workingSet = 0;
  SIZE_T privateBytes = 0;
};

// Runs one program from start to close and returns its figures. The bare window goes through the
// same steps, so waits and polling weigh on both alike.
StartUp MeasureStartUp(const std::wstring& exe) {
  StartUp s;
  e2e::Program program(exe, nullptr);
  s.shownMs = program.FoundAfter().count();
  // Sets the start back by the time already spent finding the window, so both times share one
  // origin: found after 80 ms and filled 30 ms later gives 110 ms.
  const auto start = bench::Clock::now() -
                     std::chrono::duration_cast<bench::Clock::duration>(program.FoundAfter());
  const std::vector<HWND> edits = program.Edits();
  HWND lastEdit = edits.empty() ? nullptr : edits.back();
  // Polls about once a millisecond until the last edit holds text. Without text it gives up after
  // 20 seconds, and refreshedMs then records that limit.
  while (SendMessageW(lastEdit, WM_GETTEXTLENGTH, 0, 0) == 0 && bench::MsSince(start) < 20000) {
    Sleep(1);
  }
  s.refreshedMs = bench::MsSince(start);
  Sleep(500);  // let it settle after its first refresh
  PROCESS_MEMORY_COUNTERS_EX counters{};
  // The size passed tells the function that the extended structure follows the basic layout. If
  // the call fails, the zeroed counters give sizes of 0.
  GetProcessMemoryInfo(program.Process(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                       sizeof counters);
  s.workingSet = counters.WorkingSetSize;
  s.privateBytes = counters.PagefileUsage;  // the commit charge; Wine leaves PrivateUsage 0
  // Posted, not sent, so the close does not block on the other process; the wait below is what
  // bounds it, at ten seconds.
  PostMessageW(program.Window(), WM_CLOSE, 0, 0);
  program.WaitForExit(std::chrono::seconds(10));
  return s;
}

// Adds the start-up, memory and size rows. Only the executable's size has a fixed limit; the other
// aims are relative to the bare window.
void MeasureProcesses(bench::Table& rows, const std::wstring& program, const std::wstring& bare) {
  // Median of a few starts each, interleaved so that both see the same machine.
  std::vector<StartUp> ours, floors;
  for (int i = 0; i < 5; ++i) {
    ours.push_back(MeasureStartUp(program));
    floors.push_back(MeasureStartUp(bare));
  }
  // Picks one member of StartUp through a member pointer and converts it to double, so times and
  // sizes share this code. Of five starts it takes the third smallest value, which one slow start
  // cannot shift far.
  const auto median = [](const std::vector<StartUp>& v, auto field) {
    std::vector<double> xs;
    for (const auto& s : v) xs.push_back(double(s.*field));
    return bench::Median(xs);
  };
  const double shown = median(ours, &StartUp::shownMs),
               shownFloor = median(floors, &StartUp::shownMs);
  const double refreshed = median(ours, &StartUp::refreshedMs),
               refreshedFloor = median(floors, &StartUp::refreshedMs);
  // The ratio comes from the unrounded medians: 66 ms against a floor of 60 ms prints 1.10 x.
  rows.Add({"start-up to window shown (ms)", bench::Fixed(shown),
            bench::Fixed(shownFloor) + " (bare window)",
            "<= 1.1 x (now " + bench::Ratio(shown, shownFloor) + ")"});
  rows.Add({"start-up to first refreshed paint (ms)", bench::Fixed(refreshed),
            bench::Fixed(refreshedFloor) + " (bare window)",
            "<= 1.1 x (now " + bench::Ratio(refreshed, refreshedFloor) + ")"});
  const double ws = median(ours, &StartUp::workingSet) / 1024,
               wsFloor = median(floors, &StartUp::workingSet) / 1024;
  const double pb = median(ours, &StartUp::privateBytes) / 1024,
               pbFloor = median(floors, &StartUp::privateBytes) / 1024;
  rows.Add({"working set after start-up (KB)", bench::Fixed(ws, 0),
            bench::Fixed(wsFloor, 0) + " (bare window)",
            "<= 1.1 x (now " + bench::Ratio(ws, wsFloor) + ")"});
  rows.Add({"private bytes after start-up (KB)", bench::Fixed(pb, 0),
            bench::Fixed(pbFloor, 0) + " (bare window)",
            "<= 1.1 x (now " + bench::Ratio(pb, pbFloor) + ")"});
  // Zeroed first, so a path that cannot be read gives a size of 0. The low half alone is exact
  // below 4 GB.
  WIN32_FILE_ATTRIBUTE_DATA data{};
  GetFileAttributesExW(program.c_str(), GetFileExInfoStandard, &data);
  rows.Add({"exe size (KB)", bench::Fixed(double(data.nFileSizeLow) / 1024), "", "< 300"});
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // The count includes the program's own name, so 3 means exactly two paths.
  if (argc != 3) {
    std::printf("usage: panomet_bench Orvik_Panomet.exe bare_window.exe\n");
    return 2;
  }
  bench::Table rows("aim");
  MeasureTick(rows);
  MeasureProcesses(rows, argv[1], argv[2]);
  // Rows are printed only here, once both measurements are done.
  rows.Print();
  return 0;
}

// Prints what a tick, start-up and memory cost, each beside its floor measured in the same run.
//
// usage: panomet_bench Orvik_Panomet.exe bare_window.exe

#include <windows.h>
// psapi.h needs windows.h before it.
#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "../tests/e2e/program.h"
#include "platform/vcl.h"
#include "platform/win32/control_peer.h"
#include "platform/win32/form_peer.h"
#include "timing.h"
#include "ui/panomet.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

void* operator new(size_t size) {
  ++allocations;
  if (void* p = HeapAlloc(GetProcessHeap(), 0, size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { HeapFree(GetProcessHeap(), 0, p); }
void operator delete(void* p, size_t) noexcept { HeapFree(GetProcessHeap(), 0, p); }

namespace {

using panomet::Form1;

double Now() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return double(t.QuadPart) / double(frequency.QuadPart);
}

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
WNDPROC editProc = nullptr;

LRESULT CALLBACK CountPaints(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) ++paints;
  return CallWindowProcW(editProc, window, message, wParam, lParam);
}

struct Row {
  std::string figure;
  std::string ours;
  std::string floor;
  std::string aim;
};

std::string Fixed(double v, int digits = 1) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", digits, v);
  return text;
}

void MeasureTick(std::vector<Row>& rows) {
  vcl::Application->CreateForm(Form1);
  Form1->Show();
  const auto fields = panomet::ShownFields(*Form1);
  Form1->Timer1Timer(nullptr);
  const auto [tick, floor] =
      bench::MicrosecondsPerCall([] { Form1->Timer1Timer(nullptr); }, BareCalls);
  rows.push_back({"one tick, nothing changed (us)", Fixed(tick, 2),
                  Fixed(floor, 2) + " (6 bare calls)",
                  "<= 1.1 x floor (now " + Fixed(tick / floor, 2) + " x)"});

  const long before = allocations;
  for (int i = 0; i < 1000; ++i) Form1->Timer1Timer(nullptr);
  const double perTick = double(allocations - before) / 1000;  // before any string of the row
  rows.push_back({"heap allocations per tick", Fixed(perTick, 3), "", "0"});

  HWND window = vcl::win32::HandleOf(Form1->Peer());
  for (auto* field : fields) {
    HWND edit = vcl::win32::HandleOf(field->Peer());
    editProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountPaints)));
  }
  const auto paintsAfterTick = [&] {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    paints = 0;
    Form1->Timer1Timer(nullptr);
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    return paints;
  };
  rows.push_back(
      {"repaints per tick, nothing changed", std::to_string(paintsAfterTick()), "", "0"});
  SetWindowTextW(vcl::win32::HandleOf(fields[2]->Peer()), L"x");
  rows.push_back({"repaints per tick, one value changed", std::to_string(paintsAfterTick()), "",
                  "1 (that field only)"});
  vcl::Application->DestroyComponents();
}

struct StartUp {
  double shownMs = 0;
  double refreshedMs = 0;
  SIZE_T workingSet = 0;
  SIZE_T privateBytes = 0;
};

StartUp MeasureStartUp(const std::wstring& exe) {
  StartUp s;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::wstring commandLine = L"\"" + exe + L"\"";
  const double start = Now();
  if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return s;
  }
  HWND window = nullptr;
  while ((window = e2e::VisibleWindowOf(process.dwProcessId)) == nullptr && Now() - start < 20) {
    Sleep(1);
  }
  s.shownMs = (Now() - start) * 1000;
  const std::vector<HWND> edits = e2e::EditsOf(window);
  HWND lastEdit = edits.empty() ? nullptr : edits.back();
  while (SendMessageW(lastEdit, WM_GETTEXTLENGTH, 0, 0) == 0 && Now() - start < 20) Sleep(1);
  s.refreshedMs = (Now() - start) * 1000;
  Sleep(500);  // let it settle after its first refresh
  PROCESS_MEMORY_COUNTERS_EX counters{};
  GetProcessMemoryInfo(process.hProcess, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                       sizeof counters);
  s.workingSet = counters.WorkingSetSize;
  s.privateBytes = counters.PagefileUsage;  // the commit charge; Wine leaves PrivateUsage 0
  PostMessageW(window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 1);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return s;
}

std::string Ratio(double ours, double floor) { return Fixed(ours / floor, 2) + " x"; }

void MeasureProcesses(std::vector<Row>& rows, const std::wstring& program,
                      const std::wstring& bare) {
  // Median of a few starts each, interleaved so that both see the same machine.
  std::vector<StartUp> ours, floors;
  for (int i = 0; i < 5; ++i) {
    ours.push_back(MeasureStartUp(program));
    floors.push_back(MeasureStartUp(bare));
  }
  const auto median = [](const std::vector<StartUp>& v, auto field) {
    std::vector<double> xs;
    for (const auto& s : v) xs.push_back(double(s.*field));
    return bench::Median(xs);
  };
  const double shown = median(ours, &StartUp::shownMs),
               shownFloor = median(floors, &StartUp::shownMs);
  const double refreshed = median(ours, &StartUp::refreshedMs),
               refreshedFloor = median(floors, &StartUp::refreshedMs);
  rows.push_back({"start-up to window shown (ms)", Fixed(shown),
                  Fixed(shownFloor) + " (bare window)",
                  "<= 1.1 x (now " + Ratio(shown, shownFloor) + ")"});
  rows.push_back({"start-up to first refreshed paint (ms)", Fixed(refreshed),
                  Fixed(refreshedFloor) + " (bare window)",
                  "<= 1.1 x (now " + Ratio(refreshed, refreshedFloor) + ")"});
  const double ws = median(ours, &StartUp::workingSet) / 1024,
               wsFloor = median(floors, &StartUp::workingSet) / 1024;
  const double pb = median(ours, &StartUp::privateBytes) / 1024,
               pbFloor = median(floors, &StartUp::privateBytes) / 1024;
  rows.push_back({"working set after start-up (KB)", Fixed(ws, 0),
                  Fixed(wsFloor, 0) + " (bare window)",
                  "<= 1.1 x (now " + Ratio(ws, wsFloor) + ")"});
  rows.push_back({"private bytes after start-up (KB)", Fixed(pb, 0),
                  Fixed(pbFloor, 0) + " (bare window)",
                  "<= 1.1 x (now " + Ratio(pb, pbFloor) + ")"});
  WIN32_FILE_ATTRIBUTE_DATA data{};
  GetFileAttributesExW(program.c_str(), GetFileExInfoStandard, &data);
  rows.push_back({"exe size (KB)", Fixed(double(data.nFileSizeLow) / 1024), "", "< 300"});
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::printf("usage: panomet_bench Orvik_Panomet.exe bare_window.exe\n");
    return 2;
  }
  std::vector<Row> rows;
  MeasureTick(rows);
  MeasureProcesses(rows, argv[1], argv[2]);
  std::printf("| figure | ours | floor | aim |\n|---|---|---|---|\n");
  for (const Row& r : rows) {
    std::printf("| %s | %s | %s | %s |\n", r.figure.c_str(), r.ours.c_str(), r.floor.c_str(),
                r.aim.c_str());
  }
  return 0;
}

#pragma once
// The main window created and shown as the program does, on the probe's desk, and taken away
// after: the fixture of every suite that looks at the real window.

#include <gtest/gtest.h>

#include <array>

#include "ui/panomet.h"
#include "window_probe.h"

namespace panomet_test {

class ShownMainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    Probe().LayOutDesk();
    vcl::Application->SetTitle(L"Orvik Panomet");
    vcl::Application->SetMainFormOnTaskBar(true);
    vcl::Application->CreateForm(panomet::Form1);
    panomet::Form1->Show();
    Probe().WaitUntilShown(*panomet::Form1);
  }
  void TearDown() override {
    vcl::Application->DestroyComponents();
    Probe().ForgetQuit();
    Probe().RemoveDesk();
  }
  static std::array<vcl::TLMDLabeledEdit*, 6> Fields() {
    return panomet::ShownFields(*panomet::Form1);
  }
  static std::wstring Shown(size_t i) { return Probe().TextOf(*Fields()[i]); }
  static bool Filled() { return !Shown(5).empty(); }
};

}  // namespace panomet_test

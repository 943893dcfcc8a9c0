#pragma once
// Unit Panomet: the program's main window.

#include <array>

#include "vcl/vcl.h"

namespace panomet {

class TForm1 : public vcl::TForm {
 public:
  explicit TForm1(vcl::TComponent* owner);
  ~TForm1() override;

  vcl::TLMDLabeledEdit* EditSDesktopLeft;
  vcl::TTimer* Timer1;
  vcl::TLMDLabeledEdit* EditSDesktopHigh;
  vcl::TLMDLabeledEdit* EditSDesktopWidth;
  vcl::TLabel* Label1;
  vcl::TLMDLabeledEdit* EditWorkAreaLeft;
  vcl::TLMDLabeledEdit* EditWorkAreaHeight;
  vcl::TLMDLabeledEdit* EditWorkAreaWidth;
  vcl::TLabel* Label2;

  void Timer1Timer(vcl::TObject* sender);
};

extern TForm1* Form1;

// The fields that show the six values, in the order a tick writes them. A free function, so that
// the form class keeps its one method.
std::array<vcl::TLMDLabeledEdit*, 6> ShownFields(const TForm1& form);

}  // namespace panomet

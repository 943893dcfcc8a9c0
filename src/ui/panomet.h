#pragma once
// Unit Panomet: the program's main window.

#include "platform/vcl.h"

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

}  // namespace panomet

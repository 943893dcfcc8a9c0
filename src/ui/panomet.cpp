#include "ui/panomet.h"

#include "ui/panomet_form.h"
#include "ui/shown_values.h"

namespace panomet {

TForm1* Form1 = nullptr;

TForm1::TForm1(vcl::TComponent* owner) : vcl::TForm(owner) {
  const vcl::EventBinding events[] = {
      {L"Timer1Timer", [this](vcl::TObject* sender) { Timer1Timer(sender); }},
  };
  ReadDescription(kForm1Description, events);
  EditSDesktopLeft = Find<vcl::TLMDLabeledEdit>(L"EditSDesktopLeft");
  Timer1 = Find<vcl::TTimer>(L"Timer1");
  EditSDesktopHigh = Find<vcl::TLMDLabeledEdit>(L"EditSDesktopHigh");
  EditSDesktopWidth = Find<vcl::TLMDLabeledEdit>(L"EditSDesktopWidth");
  Label1 = Find<vcl::TLabel>(L"Label1");
  EditWorkAreaLeft = Find<vcl::TLMDLabeledEdit>(L"EditWorkAreaLeft");
  EditWorkAreaHeight = Find<vcl::TLMDLabeledEdit>(L"EditWorkAreaHeight");
  EditWorkAreaWidth = Find<vcl::TLMDLabeledEdit>(L"EditWorkAreaWidth");
  Label2 = Find<vcl::TLabel>(L"Label2");
}

TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::Timer1Timer(vcl::TObject* /*sender*/) {
  ShowValues<vcl::TLMDLabeledEdit>(
      *vcl::Screen, {EditSDesktopLeft, EditSDesktopHigh, EditSDesktopWidth, EditWorkAreaLeft,
                     EditWorkAreaHeight, EditWorkAreaWidth});
}

}  // namespace panomet

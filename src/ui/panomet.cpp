/*
 * Builds the main window from its description and, at each timer tick, writes six screen values as
 * text into its six fields. ReadDescription runs before the Find calls, which look up by name what
 * it has read. A tick pairs ShownFields with kShownValues by index, so both must keep the same
 * order.
 */
#include "ui/panomet.h"

#include "metrics/int_to_str.h"
#include "ui/panomet_description.h"
#include "ui/shown_values.h"

namespace panomet {

TForm1* Form1 = nullptr;

TForm1::TForm1(vcl::TComponent* owner) : vcl::TForm(owner) {
  // The name must equal the description's onTimer text.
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
  // A form that Form1 does not point to leaves it alone when destroyed.
  if (Form1 == this) Form1 = nullptr;
}

// Each value is read, turned into text and written before the next one is read.
void TForm1::Timer1Timer(vcl::TObject* /*sender*/) {
  const auto fields = ShownFields(*this);
  for (size_t i = 0; i < kShownValues.size(); ++i) {
    fields[i]->SetText(vcl::IntToStr((vcl::Screen->*kShownValues[i])()));
  }
}

std::array<vcl::TLMDLabeledEdit*, 6> ShownFields(const TForm1& form) {
  // Height precedes width: index 1 pairs EditSDesktopHigh with DesktopHeight. A swap here alone
  // would still compile.
  return {form.EditSDesktopLeft, form.EditSDesktopHigh,   form.EditSDesktopWidth,
          form.EditWorkAreaLeft, form.EditWorkAreaHeight, form.EditWorkAreaWidth};
}

}  // namespace panomet

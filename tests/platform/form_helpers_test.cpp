/*
 * Checks that Relier ties a plain control's Click and an array's indexed Click to member functions
 * of the form. Firing a click, or setting a check box value by program, appends to reçus: 0 for
 * the button, or the element's index for the array.
 */
#include "platform/form_helpers.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/forms.h"

namespace orvane::forms {
namespace {

class FenêtreRelier : public Form {
 public:
  explicit FenêtreRelier(Application& app)
      : Form(app, "FenêtreRelier"), Bouton(Ajouter(Genre::CommandButton, "Bouton")),
        Cases(AjouterTableau(Genre::CheckBox, "Cases", {1, 2})) {
    Relier(Bouton.Click, *this, &FenêtreRelier::Bouton_Click);
    Relier(Cases.Click, *this, &FenêtreRelier::Cases_Click);
  }
  Control& Bouton;
  ControlArray& Cases;
  std::vector<int> reçus;
  void Bouton_Click() { reçus.push_back(0); }
  void Cases_Click(int16_t i) { reçus.push_back(i); }
};

TEST(RelierTest, AControlAndAnArrayElementRunTheirFormsMember) {
  Application app;
  FenêtreRelier& f = app.Obtenir<FenêtreRelier>();
  f.Bouton.ClickEvent();
  f.Cases(2).ClickEvent();
  // SetValue on a check box runs the array's Click with index 1, just as ClickEvent on element 2
  // runs it with 2.
  f.Cases(1).SetValue(1);  // a value set by program clicks as a real click does
  EXPECT_EQ(f.reçus, (std::vector<int>{0, 2, 1}));
}

}  // namespace
}  // namespace orvane::forms

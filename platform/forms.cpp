#include "platform/forms.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace orvane::forms {

Picture Picture::Charger(const std::string& chemin) {
  std::ifstream in(chemin, std::ios::binary);
  unsigned char h[24] = {};
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return {};
  static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!std::equal(signature, signature + 8, h)) return {};
  auto be32 = [&](int i) { return (h[i] << 24) | (h[i + 1] << 16) | (h[i + 2] << 8) | h[i + 3]; };
  return Picture{chemin, be32(16), be32(20)};
}

// ---------------------------------------------------------------------------------------------

Control::Control(Genre genre, std::string nom, Form* forme, Control* conteneur)
    : genre_(genre), nom_(std::move(nom)), forme_(forme), conteneur_(conteneur) {}

void Control::Move(int left, int top, int width, int height) {
  Left = left;
  Top = top;
  Width = width;
  Height = height;
}

void Control::SetValue(int v) {
  if (v == valeur_) return;
  valeur_ = v;
  switch (genre_) {
    case Genre::HScrollBar:
    case Genre::VScrollBar:
      ChangeEvent();
      break;
    case Genre::CheckBox:
      ClickEvent();
      break;
    case Genre::OptionButton:
      if (v != 0 && conteneur_) {
        for (Control* frère : conteneur_->enfants_)
          if (frère != this && frère->genre_ == Genre::OptionButton) frère->valeur_ = 0;
      }
      if (v != 0) ClickEvent();
      break;
    default:
      break;
  }
}

void Control::SetPicture(const forms::Picture& p) {
  image_ = p;
  if (genre_ == Genre::Image && !Stretch && !p.Vide()) {
    Width = p.width;
    Height = p.height;
  }
}

void Control::ZOrder(int position) {
  if (!conteneur_) return;
  auto& v = conteneur_->enfants_;
  auto it = std::find(v.begin(), v.end(), this);
  if (it == v.end()) return;
  v.erase(it);
  if (position == 0)
    v.push_back(this);
  else
    v.insert(v.begin(), this);
}

void Control::SetFocus() { forme_->ActiveControl = this; }

void Control::ClickEvent() {
  if (tableau_) {
    if (tableau_->Click) tableau_->Click(index_);
  } else if (Click) {
    Click();
  }
}

void Control::DblClickEvent() {
  if (tableau_) {
    if (tableau_->DblClick) tableau_->DblClick(index_);
  } else if (DblClick) {
    DblClick();
  }
}

void Control::ChangeEvent() {
  if (tableau_) {
    if (tableau_->Change) tableau_->Change(index_);
  } else if (Change) {
    Change();
  }
}

void Control::Tick() {
  if (tableau_) {
    if (tableau_->TimerEvent) tableau_->TimerEvent(index_);
  } else if (TimerEvent) {
    TimerEvent();
  }
}

void Control::KeyDownEvent(int keyCode, int shift) {
  if (tableau_) {
    if (tableau_->KeyDown) tableau_->KeyDown(index_, keyCode, shift);
  } else if (KeyDown) {
    KeyDown(keyCode, shift);
  }
}

void Control::LostFocusEvent() {
  if (tableau_) {
    if (tableau_->LostFocus) tableau_->LostFocus(index_);
  } else if (LostFocus) {
    LostFocus();
  }
}

void Control::CopierPropriétés(const Control& m) {
  Visible = m.Visible;
  Enabled = m.Enabled;
  Left = m.Left;
  Top = m.Top;
  Width = m.Width;
  Height = m.Height;
  Caption = m.Caption;
  Text = m.Text;
  ToolTipText = m.ToolTipText;
  Stretch = m.Stretch;
  Locked = m.Locked;
  MultiLine = m.MultiLine;
  Checked = m.Checked;
  Alignment = m.Alignment;
  BorderStyle = m.BorderStyle;
  ForeColor = m.ForeColor;
  BackColor = m.BackColor;
  FontName = m.FontName;
  FontSize = m.FontSize;
  FontBold = m.FontBold;
  FontItalic = m.FontItalic;
  ScrollBars = m.ScrollBars;
  Min = m.Min;
  Max = m.Max;
  SmallChange = m.SmallChange;
  LargeChange = m.LargeChange;
  Interval = m.Interval;
  HelpContextID = m.HelpContextID;
  MaxLength = m.MaxLength;
  TabIndex = m.TabIndex;
  Drive = m.Drive;
  Path = m.Path;
  Pattern = m.Pattern;
  FileName = m.FileName;
  List = m.List;
  ListIndex = m.ListIndex;
  Tag = m.Tag;
  valeur_ = m.valeur_;
  image_ = m.image_;
}

// ---------------------------------------------------------------------------------------------

Control& ControlArray::operator()(int16_t i) const {
  const auto it = éléments_.find(i);
  if (it == éléments_.end())
    throw std::out_of_range("élément " + std::to_string(i) + " absent du tableau " + nom_);
  return *it->second;
}

Control& ControlArray::Load(int16_t i) {
  if (const auto it = éléments_.find(i); it != éléments_.end()) return *it->second;
  if (éléments_.empty()) throw std::out_of_range("tableau " + nom_ + " sans élément");
  // The first element is the design-time template, whether the array starts at 0 or at 1.
  const Control& modèle = *éléments_.begin()->second;
  Control& c = forme_.Créer(modèle.genre(), nom_, modèle.Container(), i, this);
  c.CopierPropriétés(modèle);
  c.Visible = false;
  return c;
}

void ControlArray::Unload(int16_t i) {
  const auto it = éléments_.find(i);
  if (it == éléments_.end()) return;
  Control* c = it->second;
  éléments_.erase(it);
  forme_.Retirer(*c);
}

int16_t ControlArray::LBound() const { return éléments_.empty() ? 0 : éléments_.begin()->first; }
int16_t ControlArray::UBound() const { return éléments_.empty() ? -1 : éléments_.rbegin()->first; }

// ---------------------------------------------------------------------------------------------

Form::Form(Application& app, std::string nomClasse)
    : Control(Genre::Form, std::move(nomClasse), this, nullptr), app_(app) {
  Visible = false;
}

Form::~Form() = default;

Control& Form::Créer(Genre genre, const std::string& nom, Control* conteneur, int16_t index, ControlArray* tableau) {
  if (!conteneur) conteneur = this;
  auto c = std::make_unique<Control>(genre, nom, this, conteneur);
  c->index_ = index;
  c->tableau_ = tableau;
  if (genre == Genre::Menu && conteneur != this) {
    // Menu items belong to their menu, in creation order.
  }
  conteneur->enfants_.push_back(c.get());
  if (tableau) tableau->éléments_[index] = c.get();
  Control& ref = *c;
  contrôles_.push_back(std::move(c));
  ++structure_;
  return ref;
}

Control& Form::Ajouter(Genre genre, const std::string& nom, Control* conteneur) {
  if (parNom_.count(nom) || tableaux_.count(nom)) throw std::logic_error("contrôle en double : " + nom);
  Control& c = Créer(genre, nom, conteneur, -1, nullptr);
  parNom_[nom] = &c;
  return c;
}

ControlArray& Form::AjouterTableau(Genre genre, const std::string& nom, std::initializer_list<int16_t> indices,
                                   Control* conteneur) {
  if (parNom_.count(nom) || tableaux_.count(nom)) throw std::logic_error("contrôle en double : " + nom);
  auto t = std::make_unique<ControlArray>(*this, nom);
  ControlArray& ref = *t;
  tableaux_[nom] = std::move(t);
  for (int16_t i : indices) Créer(genre, nom, conteneur, i, &ref);
  return ref;
}

Control* Form::Trouver(const std::string& nom) const {
  const auto it = parNom_.find(nom);
  return it == parNom_.end() ? nullptr : it->second;
}

ControlArray* Form::TrouverTableau(const std::string& nom) const {
  const auto it = tableaux_.find(nom);
  return it == tableaux_.end() ? nullptr : it->second.get();
}

void Form::Retirer(Control& c) {
  // Children go with their container.
  while (!c.enfants_.empty()) {
    Control* enfant = c.enfants_.back();
    if (enfant->tableau_) enfant->tableau_->éléments_.erase(enfant->index_);
    Retirer(*enfant);
  }
  if (c.conteneur_) {
    auto& v = c.conteneur_->enfants_;
    v.erase(std::remove(v.begin(), v.end(), &c), v.end());
  }
  if (!c.tableau_) parNom_.erase(c.nom_);
  if (ActiveControl == &c) ActiveControl = nullptr;
  contrôles_.erase(std::remove_if(contrôles_.begin(), contrôles_.end(),
                                  [&](const std::unique_ptr<Control>& p) { return p.get() == &c; }),
                   contrôles_.end());
  ++structure_;
}

Control* Form::ControleSous(Control& conteneur, int x, int y) const {
  const auto& v = conteneur.enfants_;
  for (auto it = v.rbegin(); it != v.rend(); ++it) {
    Control* c = *it;
    if (!c->Visible || !c->Enabled || c->genre_ == Genre::Menu || c->genre_ == Genre::Timer) continue;
    if (x < c->Left || x >= c->Left + c->Width || y < c->Top || y >= c->Top + c->Height) continue;
    if (Control* dedans = ControleSous(*c, x - c->Left, y - c->Top)) return dedans;
    return c;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------

Application::~Application() {
  // Forms are dropped without their Unload handlers: the program is over.
  formes_.clear();
  déchargées_.clear();
}

void Application::Charger(std::unique_ptr<Form> f) {
  Form& ref = *f;
  formes_.push_back(std::move(f));
  ref.chargée_ = true;
  if (observateur_) observateur_->FormeChargée(ref);
  ref.Form_Load();
}

int Application::Indice(const std::string& nomClasse) const {
  int indice = -1;
  for (std::size_t i = 0; i < formes_.size(); ++i)
    if (formes_[i]->Name() == nomClasse) indice = static_cast<int>(i);
  return indice;
}

Form* Application::Trouver(const std::string& nomClasse) const {
  const int i = Indice(nomClasse);
  return i < 0 ? nullptr : formes_[static_cast<std::size_t>(i)].get();
}

bool Application::EstChargée(const Form* f) const {
  return std::any_of(formes_.begin(), formes_.end(), [&](const auto& p) { return p.get() == f; });
}

bool Application::Unload(Form& f) {
  const auto it = std::find_if(formes_.begin(), formes_.end(), [&](const auto& p) { return p.get() == &f; });
  if (it == formes_.end()) return true;
  // An unload asked for from the form's own Form_Unload is the one already under way.
  if (f.enDéchargement_) return true;
  bool cancel = false;
  f.enDéchargement_ = true;
  f.Form_Unload(cancel);
  f.enDéchargement_ = false;
  if (cancel) return false;
  // The handler may have unloaded other forms: look the form up again.
  const auto encore = std::find_if(formes_.begin(), formes_.end(), [&](const auto& p) { return p.get() == &f; });
  if (encore == formes_.end()) return true;
  f.chargée_ = false;
  f.Visible = false;
  if (observateur_) observateur_->FormeDéchargée(f);
  déchargées_.push_back(std::move(*encore));
  formes_.erase(encore);
  return true;
}

void Application::Purger() { déchargées_.clear(); }

}  // namespace orvane::forms

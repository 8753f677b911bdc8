/*
 * Implements the forms model: picture headers, colour conversion, controls and their events,
 * drive/folder/file lists, control arrays, forms and the application that loads and unloads them.
 * A Form owns each of its controls through contrôles_. Containers keep raw pointers in enfants_,
 * arrays keep them in éléments_ and single controls in parNom_, so removal must clear all of these
 * before the owner drops the control. Each creation or removal bumps structure_. Unloaded forms
 * are parked in déchargées_, not destroyed, until Purger, so a form whose code is still running
 * survives its own unload.
 */
#include "platform/forms.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

#include "platform/dossiers.h"

namespace orvane::forms {

// Only the 24-byte header is read. It holds the 8-byte signature, the IHDR length 13 and tag, then
// the width at offset 16 and the height at 20, both big-endian. A missing, non-regular or short
// file, a wrong signature, or a side of 0 or over 16384 all give an empty Picture.
Picture Picture::Charger(const std::string& chemin) {
  // Hundreds are read at start: the 24 bytes of the header, without a stream's buffer.
  unsigned char h[24] = {};
  // Without waiting on a FIFO standing in a picture's place, and from a regular file only.
  const int fd = ::open(chemin.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return {};
  }
  // A file shorter than 24 bytes reads short and is rejected below; the descriptor is closed
  // before any check so no path leaks it.
  const ssize_t lus = ::pread(fd, h, sizeof h, 0);
  ::close(fd);
  if (lus != static_cast<ssize_t>(sizeof h)) return {};
  // The signature, then the header chunk, which a PNG must start with.
  static const unsigned char signature[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  if (!std::equal(signature, signature + 16, h)) return {};
  // Big-endian read of four bytes from offset i: bytes 00 00 01 00 give 256.
  auto be32 = [&](int i) {
    return uint32_t{h[i]} << 24 | uint32_t{h[i + 1]} << 16 | uint32_t{h[i + 2]} << 8 | uint32_t{h[i + 3]};
  };
  // No picture of the game comes near this side: a larger one is a damaged header.
  constexpr uint32_t kCôtéMax = 16384;
  const uint32_t largeur = be32(16), hauteur = be32(20);
  // The 16384 cap also keeps the later casts to int exact.
  if (largeur == 0 || hauteur == 0 || largeur > kCôtéMax || hauteur > kCôtéMax) return {};
  return Picture{chemin, static_cast<int>(largeur), static_cast<int>(hauteur)};
}

// Indexed by the system colour index, 0 to 24, and built once on first call. Entries are already
// in the 0xRRGGBB form CouleurRVB returns, so they are returned without swapping. Index 0x0F,
// FaceBouton, is the button face 0xD4D0C8.
const PaletteSystème& PaletteClassique() {
  static const PaletteSystème palette = {
      0xD4D0C8,  // scroll bar: the face colour
      0x3A6EA5,  // desktop
      0x0A246A,  // active caption
      0x808080,  // inactive caption
      0xD4D0C8,  // menu
      0xFFFFFF,  // window background
      0x000000,  // window frame
      0x000000,  // menu text
      0x000000,  // window text
      0xFFFFFF,  // caption text
      0xD4D0C8,  // active border
      0xD4D0C8,  // inactive border
      0x808080,  // application workspace
      0x0A246A,  // highlight
      0xFFFFFF,  // highlighted text
      0xD4D0C8,  // button face
      0x808080,  // button shadow
      0x808080,  // grey text
      0x000000,  // button text
      0xD4D0C8,  // inactive caption text
      0xFFFFFF,  // button highlight
      0x404040,  // 3D dark shadow
      0xD4D0C8,  // 3D light
      0x000000,  // tip text
      0xFFFFE1,  // tip background
  };
  return palette;
}

// Turns a colour in &HBBGGRR notation into 0xRRGGBB: Rouge 0x0000FF becomes 0xFF0000. With the
// high bit set, the low 31 bits index the palette: FaceBouton 0x8000000F gives entry 15. An index
// past the palette gives kCouleurParDéfaut.
int32_t CouleurRVB(int32_t couleur, const PaletteSystème& système) {
  if (couleur == kCouleurParDéfaut) return kCouleurParDéfaut;
  const uint32_t u = static_cast<uint32_t>(couleur);
  if (u & 0x80000000u) {
    const uint32_t index = u & 0x7FFFFFFFu;
    return index < système.size() ? système[index] : kCouleurParDéfaut;
  }
  // &HBBGGRR: red is the low byte.
  return static_cast<int32_t>(((u & 0xFF) << 16) | (u & 0xFF00) | ((u >> 16) & 0xFF));
}

// ---------------------------------------------------------------------------------------------

Control::Control(Genre genre, std::string nom, Form* forme, Control* conteneur)
    : genre_(genre), nom_(std::move(nom)), forme_(forme), conteneur_(conteneur) {
  // List boxes get their list state at once, start on the normalised current folder and its drive,
  // and fill List through Refresh before any property is set.
  if (genre_ == Genre::DriveListBox || genre_ == Genre::DirListBox || genre_ == Genre::FileListBox) {
    liste_ = std::make_unique<EtatListe>();
    liste_->chemin = dossiers::Normaliser(".");
    liste_->lecteur = dossiers::LecteurDe(liste_->chemin);
    Refresh();
  }
}

// Only stores the geometry; no event is raised.
void Control::Move(int left, int top, int width, int height) {
  Left = left;
  Top = top;
  Width = width;
  Height = height;
}

// Nothing happens when the value is unchanged, so events fire only on a real change. Turning an
// option button on clears its sibling option buttons in the same container through valeur_
// directly, so they raise no event. Turning one off raises none either.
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

// The vertical bar is used unless horizontal scrolling is asked for or that bar is hidden or
// disabled. The step is capped at a quarter page: SmallChange 10 and LargeChange 20 give min(10,
// 5) = 5, so 3 notches move 15. The clamp uses the ordered bounds, so a bar with Min above Max
// still works.
void Control::MoletteEvent(int crans, bool horizontale) {
  auto utilisable = [](const Control* b) { return b && b->Visible && b->Enabled; };
  Control* barre = horizontale || !utilisable(BarreVerticale) ? BarreHorizontale : BarreVerticale;
  if (!utilisable(barre) || crans == 0) return;
  // A notch is a small step, never more than a quarter of a page.
  const int pas = std::max(1, std::min(barre->SmallChange, barre->LargeChange / 4));
  const int bas = std::min(barre->Min, barre->Max), haut = std::max(barre->Min, barre->Max);
  barre->SetValue(std::clamp(barre->valeur_ + crans * pas, bas, haut));
}

// ---------------------------------------------------------------------------------------------
// Drive, folder and file lists.

namespace {

int IndiceDans(const std::vector<std::string>& l, const std::string& s) {
  const auto it = std::find(l.begin(), l.end(), s);
  return it == l.end() ? -1 : static_cast<int>(it - l.begin());
}

}  // namespace

// Creates the list state on first write; ListeLue hands a shared empty state to readers, so const
// access never allocates.
Control::EtatListe& Control::Liste() {
  if (!liste_) liste_ = std::make_unique<EtatListe>();
  return *liste_;
}

const Control::EtatListe& Control::ListeLue() const {
  static const EtatListe vide;
  return liste_ ? *liste_ : vide;
}

// In a folder list, indices from 0 are subfolders and negative ones are ancestors (see ListAt). A
// ListIndex inside [-ancestors, count) is kept; any other becomes -1. A file list's selection
// follows its file name, and the name is cleared when the file is no longer listed.
void Control::Refresh() {
  switch (genre_) {
    case Genre::DriveListBox:
      List = dossiers::Lecteurs();
      // A drive chosen by program that is not one of the usual ones is listed too.
      if (IndiceDans(List, Drive()) < 0) List.push_back(Drive());
      ListIndex = IndiceDans(List, Drive());
      break;
    case Genre::DirListBox: {
      List = dossiers::SousDossiers(Path()).value_or(std::vector<std::string>{});
      const int ancêtres = static_cast<int>(dossiers::Ancêtres(Path()).size());
      if (ListIndex < -ancêtres || ListIndex >= ListCount()) ListIndex = -1;
      break;
    }
    case Genre::FileListBox:
      List = dossiers::FichiersCorrespondants(Path(), Pattern()).value_or(std::vector<std::string>{});
      // The choice survives only if the file is still listed.
      ListIndex = IndiceDans(List, FileName());
      if (ListIndex < 0) Liste().nomFichier.clear();
      break;
    default:
      break;
  }
}

// Fails when the normalised drive is the current one or its folders cannot be listed. Only the
// drive changes, not the path; Refresh runs before Change so the handler sees the new list.
bool Control::SetDrive(const std::string& lecteur) {
  const std::string l = dossiers::Normaliser(lecteur);
  if (l == Drive() || !dossiers::SousDossiers(l)) return false;
  Liste().lecteur = l;
  Refresh();
  ChangeEvent();
  return true;
}

// The new path must be listable for this kind of list. It is stored and ListIndex reset before
// Refresh, since Refresh reads Path() and keeps an in-range index.
bool Control::SetPath(const std::string& chemin) {
  const std::string c = dossiers::Normaliser(chemin);
  if (c == Path()) return false;
  if (genre_ == Genre::FileListBox ? !dossiers::FichiersCorrespondants(c, Pattern()) : !dossiers::SousDossiers(c))
    return false;
  Liste().chemin = c;
  ListIndex = -1;
  Refresh();
  ChangeEvent();
  return true;
}

// The pattern is not checked; the Refresh may drop the chosen file name when the file no longer
// matches.
bool Control::SetPattern(const std::string& motif) {
  if (motif == Pattern()) return false;
  Liste().motif = motif;
  Refresh();
  ChangeEvent();
  return true;
}

// A name that is not listed is still stored, with ListIndex -1.
bool Control::SetFileName(const std::string& nom) {
  if (nom == FileName()) return false;
  Liste().nomFichier = nom;
  ListIndex = IndiceDans(List, nom);
  ChangeEvent();
  return true;
}

// A negative i counts back through the ancestors, the last being the folder itself. With 3
// ancestors, i = -1 gives rang 2, i = -3 gives rang 0, and i = -4 gives an empty string, as does
// any out-of-range index.
std::string Control::ListAt(int i) const {
  if (i >= 0) return i < ListCount() ? List[static_cast<std::size_t>(i)] : std::string();
  if (genre_ != Genre::DirListBox) return {};
  const std::vector<std::string> ancêtres = dossiers::Ancêtres(Path());
  const int rang = static_cast<int>(ancêtres.size()) + i;  // -1: the folder itself, the last one
  return rang >= 0 ? ancêtres[static_cast<std::size_t>(rang)] : std::string();
}

// A drive list changes drive and raises Change, not Click. Elsewhere an empty ListAt rejects an
// out-of-range i, so List is never indexed by a negative i. Click fires even when i is already
// selected.
void Control::Sélectionner(int i) {
  if (genre_ == Genre::DriveListBox) {
    if (i >= 0 && i < ListCount()) SetDrive(List[static_cast<std::size_t>(i)]);
    return;
  }
  if (ListAt(i).empty()) return;
  ListIndex = i;
  if (genre_ == Genre::FileListBox) Liste().nomFichier = List[static_cast<std::size_t>(i)];
  ClickEvent();
}

// An unstretched Image takes the picture's size; an empty picture keeps the current size.
void Control::SetPicture(const forms::Picture& p) {
  image_ = p;
  if (genre_ == Genre::Image && !Stretch && !p.Vide()) {
    Width = p.width;
    Height = p.height;
  }
}

// The end of enfants_ is on top, since ControleSous scans from the back. Position 0 brings the
// control to the front and any other value sends it to the back.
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

// Only records the active control; no LostFocus is raised here.
void Control::SetFocus() { forme_->ActiveControl = this; }

// Each event handler below works the same way: an array element calls the array's handler with its
// index, a single control calls its own, and a missing handler does nothing.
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

// Copies the design properties and a deep copy of the list state. It leaves out the kind, name,
// form, container, children, index and event handlers.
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
  liste_ = m.liste_ ? std::make_unique<EtatListe>(*m.liste_) : nullptr;
  List = m.List;
  ListIndex = m.ListIndex;
  Tag = m.Tag;
  valeur_ = m.valeur_;
  image_ = m.image_;
}

// ---------------------------------------------------------------------------------------------

Control& ControlArray::operator()(int16_t i) const {
  // A missing index throws out_of_range naming the array.
  const auto it = éléments_.find(i);
  if (it == éléments_.end())
    throw std::out_of_range("élément " + std::to_string(i) + " absent du tableau " + nom_);
  return *it->second;
}

// An existing element is returned as it is. A new one is built in the model's container, copies
// the model's properties and starts hidden. The model is the lowest index given at creation, so
// loading throws once the model has been unloaded.
Control& ControlArray::Load(int16_t i) {
  if (const auto it = éléments_.find(i); it != éléments_.end()) return *it->second;
  const Control& modèle = operator()(modèle_);
  Control& c = forme_.Créer(modèle.genre(), nom_, modèle.Container(), i, this);
  c.CopierPropriétés(modèle);
  c.Visible = false;
  return c;
}

// The entry leaves the map before Retirer, which does not remove the control from its own array; a
// missing index is ignored.
void ControlArray::Unload(int16_t i) {
  const auto it = éléments_.find(i);
  if (it == éléments_.end()) return;
  Control* c = it->second;
  éléments_.erase(it);
  forme_.Retirer(*c);
}

// From the ordered map's ends; an empty array gives 0 and -1, so a loop from LBound to UBound runs
// zero times.
int16_t ControlArray::LBound() const { return éléments_.empty() ? 0 : éléments_.begin()->first; }
int16_t ControlArray::UBound() const { return éléments_.empty() ? -1 : éléments_.rbegin()->first; }

// ---------------------------------------------------------------------------------------------

Form::Form(Application& app, std::string nomClasse)
    : Control(Genre::Form, std::move(nomClasse), this, nullptr), app_(app) {
  // A form stays hidden until it is shown.
  Visible = false;
}

Form::~Form() = default;

// Goes through Application::Unload, so Form_Unload may cancel the close.
void Form::FermetureDemandée() { app_.Unload(*this); }

// A null container means the form itself. The form owns the control while the container and the
// array hold raw pointers; no name check is made here.
Control& Form::Créer(Genre genre, const std::string& nom, Control* conteneur, int16_t index, ControlArray* tableau) {
  if (!conteneur) conteneur = this;
  auto c = std::make_unique<Control>(genre, nom, this, conteneur);
  c->index_ = index;
  c->tableau_ = tableau;
  conteneur->enfants_.push_back(c.get());
  if (tableau) tableau->éléments_[index] = c.get();
  Control& ref = *c;
  contrôles_.push_back(std::move(c));
  ++structure_;
  return ref;
}

Control& Form::Ajouter(Genre genre, const std::string& nom, Control* conteneur) {
  // A name is unique across single controls and arrays alike; a duplicate throws logic_error.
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
  // The lowest index is the model Load copies; an empty index list leaves modèle_ as it was.
  if (indices.size() > 0) ref.modèle_ = std::min(indices);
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

// Depth first: each child leaves its array here and its container's enfants_ in the recursive
// call, so the loop ends. Dropping ownership comes last and destroys c, which must not be used
// afterwards.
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

// Scans from the top of the order, skipping hidden or disabled controls, menus and timers.
// Coordinates are relative to the container: a child at Left 100 hit at x 130 is searched at x 30.
// The deepest control hit is returned.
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

// The form is owned and marked loaded before the observer and Form_Load run, so Form_Load can
// already find it.
void Application::Charger(std::unique_ptr<Form> f) {
  Form& ref = *f;
  formes_.push_back(std::move(f));
  ref.chargée_ = true;
  if (observateur_) observateur_->FormeChargée(ref);
  ref.Form_Load();
}

// The last match wins: the most recently loaded form of that class.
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

// A form not loaded counts as unloaded. A cancel leaves it loaded and returns false. Otherwise it
// moves to déchargées_ rather than being destroyed, so the caller and the form's own running code
// keep a valid object until Purger.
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

// Unloads every form, last loaded first, without Form_Unload and with no way to cancel.
void Application::Fin() {
  finie_ = true;
  while (!formes_.empty()) {
    Form& f = *formes_.back();
    f.chargée_ = false;
    f.Visible = false;
    if (observateur_) observateur_->FormeDéchargée(f);
    déchargées_.push_back(std::move(formes_.back()));
    formes_.pop_back();
  }
}

// Destroys the unloaded forms; none of their code may be running then.
void Application::Purger() { déchargées_.clear(); }

}  // namespace orvane::forms

#pragma once
// The forms model: a small model of the classic forms toolkit that the game is written against.
// A window is a `Form` holding its controls and their properties; the toolkit renders it and
// delivers events to its handlers. No Qt here, so the whole game runs headless in tests.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace orvane::forms {

enum class Genre {
  Form,
  Label,
  TextBox,
  CommandButton,
  CheckBox,
  OptionButton,
  Frame,
  PictureBox,
  Image,
  HScrollBar,
  VScrollBar,
  Timer,
  DriveListBox,
  DirListBox,
  FileListBox,
  Menu,
};

// A picture: the file it comes from and its size in pixels. Empty when it has no file.
struct Picture {
  std::string chemin;
  int width = 0;
  int height = 0;

  bool Vide() const { return chemin.empty(); }
  // Reads the size from the PNG header; an empty picture when the file is missing, not a PNG, or
  // gives a side of 0 or beyond any real picture.
  static Picture Charger(const std::string& chemin);
  bool operator==(const Picture&) const = default;
};

// Colours as the windows give them: &HBBGGRR, or a system colour with the high bit set and its
// classic index below (&H80000000 scroll bar, &H80000005 window background, &H80000008 window
// text, &H8000000F button face, &H80000012 button text...), or kCouleurParDéfaut for the
// toolkit's own.
constexpr int32_t kCouleurParDéfaut = -1;
constexpr int32_t CouleurSystème(int index) { return static_cast<int32_t>(0x80000000u | static_cast<uint32_t>(index)); }
constexpr int kNombreCouleursSystème = 25;
// The system colours as 0xRRGGBB, by classic index.
using PaletteSystème = std::array<int32_t, kNombreCouleursSystème>;
// The classic grey scheme, for a program without a desktop to ask.
const PaletteSystème& PaletteClassique();
// The one translation of the notation: 0xRRGGBB, or kCouleurParDéfaut for the default colour and
// for a system index the palette does not have.
int32_t CouleurRVB(int32_t couleur, const PaletteSystème& système = PaletteClassique());

class Form;
class ControlArray;

// An event handler that costs one pointer while unset: a form holds hundreds of pictures that
// have none.
template <class Signature>
class Gestionnaire;
template <class R, class... A>
class Gestionnaire<R(A...)> {
 public:
  using Fonction = std::function<R(A...)>;
  Gestionnaire() = default;
  Gestionnaire(const Gestionnaire& o) : f_(o.f_ ? std::make_unique<Fonction>(*o.f_) : nullptr) {}
  Gestionnaire(Gestionnaire&&) noexcept = default;
  Gestionnaire& operator=(const Gestionnaire& o) { return *this = Gestionnaire(o); }
  Gestionnaire& operator=(Gestionnaire&&) noexcept = default;
  Gestionnaire& operator=(Fonction f) {
    f_ = f ? std::make_unique<Fonction>(std::move(f)) : nullptr;
    return *this;
  }
  Gestionnaire& operator=(std::nullptr_t) {
    f_.reset();
    return *this;
  }
  explicit operator bool() const { return f_ != nullptr; }
  R operator()(A... a) const { return (*f_)(std::forward<A>(a)...); }

 private:
  std::unique_ptr<Fonction> f_;
};

class Control {
 public:
  Control(Genre genre, std::string nom, Form* forme, Control* conteneur);
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  Genre genre() const { return genre_; }
  const std::string& Name() const { return nom_; }
  // Index in its control array, -1 for a control that is not an element of one.
  int16_t Index() const { return index_; }
  ControlArray* Array() const { return tableau_; }
  Form& forme() const { return *forme_; }
  Control* Container() const { return conteneur_; }
  // Children in stacking order, from the back to the front.
  const std::vector<Control*>& Enfants() const { return enfants_; }

  // Properties with the toolkit's names.
  bool Visible = true;
  bool Enabled = true;
  int Left = 0, Top = 0, Width = 0, Height = 0;
  std::string Caption;
  std::string Text;
  std::string ToolTipText;
  bool Stretch = false;   // Image: the picture is stretched to the control instead of sizing it
  bool Locked = false;    // TextBox: read-only
  bool MultiLine = false;
  bool Checked = false;   // Menu
  int Alignment = 0;      // 0 left, 1 right, 2 centre
  int BorderStyle = 1;
  int32_t ForeColor = kCouleurParDéfaut;
  int32_t BackColor = kCouleurParDéfaut;
  std::string FontName;
  double FontSize = 0;    // 0: the toolkit's default
  bool FontBold = false;
  bool FontItalic = false;
  int ScrollBars = 0;     // multi-line TextBox: 0 none, 1 horizontal, 2 vertical, 3 both
  int Min = 0, Max = 32767, SmallChange = 1, LargeChange = 1;  // scroll bars
  int Interval = 0;                                            // Timer, in milliseconds
  int HelpContextID = 0;
  int MaxLength = 0;      // TextBox, in characters; 0 for no limit
  int TabIndex = 0;
  bool Default = false, Cancel = false;  // CommandButton: Enter / Escape
  // Drive, folder and file lists show List, and ListIndex is the row chosen (-1 none). A drive
  // list holds the drives; a folder list the sub-folders of Path, its ListIndex -1 standing for
  // Path itself and -2, -3... for the folders above it (see ListAt); a file list the names of
  // the files of Path that match Pattern.
  std::vector<std::string> List;
  int ListIndex = -1;
  std::string Tag;
  // The scroll bars that the mouse wheel over this control moves (a box showing part of a larger
  // picture); none by default.
  Control* BarreHorizontale = nullptr;
  Control* BarreVerticale = nullptr;

  int Right() const { return Left + Width; }
  int Bottom() const { return Top + Height; }
  void Move(int left, int top) { Left = left; Top = top; }
  void Move(int left, int top, int width, int height);

  // Value of a scroll bar, a check box (0, 1, 2) or an option button (0 or 1). Setting it runs the
  // control's handler before returning, only when the value changes: Change for a scroll bar,
  // Click for a check box or an option button (a value set by program clicks as a real click
  // does). Setting an option button clears the others of its container.
  int Value() const { return valeur_; }
  void SetValue(int v);

  // An Image takes the size of its picture unless it is stretched.
  const forms::Picture& Picture() const { return image_; }
  void SetPicture(const forms::Picture& p);

  // Drive, folder and file lists, read from the file system. A list starts at the current folder
  // (a drive list at its drive). Each setter runs Change and returns true only on a real change;
  // a drive or folder that cannot be read leaves the old one in place (false).
  const std::string& Drive() const { return ListeLue().lecteur; }
  bool SetDrive(const std::string& lecteur);
  const std::string& Path() const { return ListeLue().chemin; }
  bool SetPath(const std::string& chemin);
  const std::string& Pattern() const { return ListeLue().motif; }
  bool SetPattern(const std::string& motif);
  // A file list's chosen file: ListIndex follows (-1 when the name is not listed).
  const std::string& FileName() const { return ListeLue().nomFichier; }
  bool SetFileName(const std::string& nom);
  // Row i of a list; for a folder list, -1 is Path itself and -2, -3... the folders above it.
  // Empty out of range.
  std::string ListAt(int i) const;
  int ListCount() const { return static_cast<int>(List.size()); }
  // The player picks row i (as a click does): ListIndex and a file list's FileName follow, then
  // Click runs; on a drive list the drive changes (Change runs).
  void Sélectionner(int i);
  // A list reads its folder again (after a folder was created, say), keeping its choice when it
  // is still there. No handler runs.
  void Refresh();

  // ZOrder(0) brings the control to the front of its container, ZOrder(1) sends it to the back.
  void ZOrder(int position = 0);

  // Gives this control the focus: its form's ActiveControl (a hidden control cannot take it).
  void SetFocus();

  // Handlers of a control that is not an element of an array. The elements of an array run their
  // array's handlers with their index.
  Gestionnaire<void()> Click, DblClick, Change, TimerEvent, LostFocus;
  Gestionnaire<void(int keyCode, int shift)> KeyDown;

  // Runs the handler as the event would.
  void ClickEvent();
  void DblClickEvent();
  void ChangeEvent();
  void Tick();
  void KeyDownEvent(int keyCode, int shift);
  void LostFocusEvent();
  // The wheel turned by `crans` notches (positive: towards the end of the bar). It moves the
  // vertical bar, or the horizontal one when asked or when no vertical bar is shown, through
  // SetValue so that its Change runs; a hidden or disabled bar does not move.
  void MoletteEvent(int crans, bool horizontale);

  // Copies the properties of another control (the element 0 of an array to a new element).
  void CopierPropriétés(const Control& modèle);

 private:
  friend class Form;
  friend class ControlArray;
  Genre genre_;
  std::string nom_;
  int16_t index_ = -1;
  ControlArray* tableau_ = nullptr;
  Form* forme_;
  Control* conteneur_;
  std::vector<Control*> enfants_;
  int valeur_ = 0;
  forms::Picture image_;
  // Only the drive, folder and file lists have one: most controls are pictures.
  struct EtatListe {
    std::string lecteur, chemin, motif = "*.*", nomFichier;
  };
  std::unique_ptr<EtatListe> liste_;
  EtatListe& Liste();
  const EtatListe& ListeLue() const;
};

class ControlArray {
 public:
  ControlArray(Form& forme, std::string nom) : forme_(forme), nom_(std::move(nom)) {}
  const std::string& Name() const { return nom_; }

  Control& operator()(int16_t i) const;
  bool Existe(int16_t i) const { return éléments_.count(i) != 0; }
  // Creates element i from the array's first design-time element (element 0, or 1 for an array
  // that starts at 1): it copies its properties and is hidden, in the same container, at the
  // front. Does nothing when i exists already.
  Control& Load(int16_t i);
  int16_t Modèle() const { return modèle_; }
  void Unload(int16_t i);
  int16_t LBound() const;
  int16_t UBound() const;
  std::size_t Count() const { return éléments_.size(); }
  const std::map<int16_t, Control*>& Éléments() const { return éléments_; }

  std::function<void(int16_t)> Click, DblClick, Change, TimerEvent, LostFocus;
  std::function<void(int16_t, int keyCode, int shift)> KeyDown;

 private:
  friend class Form;
  Form& forme_;
  std::string nom_;
  std::map<int16_t, Control*> éléments_;
  int16_t modèle_ = 0;
};

class Application;

class Form : public Control {
 public:
  Form(Application& app, std::string nomClasse);
  ~Form() override;

  Application& app() const { return app_; }

  // Design: controls are added in stacking order (each new one at the front of its container).
  Control& Ajouter(Genre genre, const std::string& nom, Control* conteneur = nullptr);
  // A control array with its design-time elements (usually element 0 alone, or element 1 for an
  // array that starts at 1); the first one is the template of the elements loaded at run time.
  ControlArray& AjouterTableau(Genre genre, const std::string& nom, std::initializer_list<int16_t> indices,
                               Control* conteneur = nullptr);
  Control* Trouver(const std::string& nom) const;
  ControlArray* TrouverTableau(const std::string& nom) const;
  // Every control of the form, in creation order (elements created at run time included).
  const std::vector<std::unique_ptr<Control>>& Contrôles() const { return contrôles_; }

  // The front-most control under (x, y) of the container, in its coordinates, that is visible and
  // enabled, looking into children first; hidden and disabled controls let the click through.
  // nullptr when only the container itself is there.
  Control* ControleSous(Control& conteneur, int x, int y) const;

  // The control that should have the keyboard focus; the renderer gives it the focus, and sets it
  // when the player moves the focus.
  Control* ActiveControl = nullptr;
  void SetFocus(Control& c) { ActiveControl = &c; }

  // Events of the form itself.
  virtual void Form_Load() {}
  virtual void Form_Activate() {}
  // Cancel set to true keeps the form loaded.
  virtual void Form_Unload(bool& cancel) {}
  // The player closes the window from its title bar: the window's own cancel path, never its OK.
  // By default the form unloads (its Form_Unload may refuse).
  virtual void FermetureDemandée();

  // Changes since the form was built, for the renderer: it grows when a control is created or
  // removed.
  uint64_t Structure() const { return structure_; }
  bool Modal() const { return modal_; }
  void SetModal(bool m) { modal_ = m; }
  bool Chargée() const { return chargée_; }

 private:
  friend class Application;
  friend class ControlArray;
  Control& Créer(Genre genre, const std::string& nom, Control* conteneur, int16_t index, ControlArray* tableau);
  void Retirer(Control& c);

  Application& app_;
  std::vector<std::unique_ptr<Control>> contrôles_;
  std::map<std::string, Control*> parNom_;
  std::map<std::string, std::unique_ptr<ControlArray>> tableaux_;
  uint64_t structure_ = 0;
  bool modal_ = false;
  bool chargée_ = false;
  bool enDéchargement_ = false;  // its Form_Unload is running
};

// Told when forms load and unload (the renderer builds and drops their widgets).
class ObservateurFormes {
 public:
  virtual ~ObservateurFormes() = default;
  virtual void FormeChargée(Form&) {}
  virtual void FormeDéchargée(Form&) {}
};

// The loaded forms, in load order, each with its class name; one instance per class at most.
class Application {
 public:
  Application() = default;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  ~Application();

  // The loaded instance of F, or a new one built from its design values and loaded (its
  // Form_Load runs then).
  template <class F, class... A>
  F& Obtenir(A&&... args) {
    if (F* f = Chargée<F>()) return *f;
    auto forme = std::make_unique<F>(*this, std::forward<A>(args)...);
    F& ref = *forme;
    Charger(std::move(forme));
    return ref;
  }
  // The loaded instance of F, nullptr when it is not loaded.
  template <class F>
  F* Chargée() const {
    for (const auto& f : formes_)
      if (auto* p = dynamic_cast<F*>(f.get())) return p;
    return nullptr;
  }

  std::size_t Count() const { return formes_.size(); }
  Form& operator[](std::size_t i) const { return *formes_.at(i); }
  // Index of the last loaded form of that class name, -1 when none.
  int Indice(const std::string& nomClasse) const;
  Form* Trouver(const std::string& nomClasse) const;
  bool EstChargée(const Form* f) const;

  // Unloads the form: its Form_Unload may cancel (false is returned). Its state is dropped; the
  // object itself lives until Purger, so a handler may unload its own form.
  bool Unload(Form& f);
  // Ends the program: every form unloaded at once, the last loaded first, none asked through its
  // Form_Unload.
  void Fin();
  // Fin has ended the program: what the handlers under way go on to do shows nothing more.
  bool Finie() const { return finie_; }
  // Frees the forms unloaded since the last call (the toolkit calls it between events).
  void Purger();

  // The application-wide mouse pointer: 0 default, 11 hourglass.
  int MousePointer = 0;
  // What the system colours are on this desktop (the toolkit sets them from its own).
  PaletteSystème CouleursSystème = PaletteClassique();

  void Observer(ObservateurFormes* o) { observateur_ = o; }
  ObservateurFormes* Observateur() const { return observateur_; }

 private:
  void Charger(std::unique_ptr<Form> f);
  std::vector<std::unique_ptr<Form>> formes_;
  std::vector<std::unique_ptr<Form>> déchargées_;
  ObservateurFormes* observateur_ = nullptr;
  bool finie_ = false;
};

}  // namespace orvane::forms

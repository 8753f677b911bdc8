/*
 * Exercises the forms toolkit: colour translation, drive, folder and file list controls read from
 * the file system, values set by program and the Change or Click handlers they run, wheel
 * scrolling, option groups, stacking order and click hit testing, PNG header sizing, and the load
 * and unload cycle of forms and control arrays. Forms come from Application::Obtenir, which loads
 * a form of a class on first use and runs its Form_Load. Unload runs Form_Unload, which may
 * cancel, and an unloaded object stays usable until Purger. Fixtures put controls on a bare
 * Feuille and log handler calls in vectors that are compared at the end.
 */
#include "platform/forms.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/programme_de_test.h"
#include "platform/dossiers.h"
#include "support/test_shell.h"

namespace orvane::forms {
namespace {

// A form built from the design values, that counts its Load and Unload events.
class FormeEssai : public Form {
 public:
  // Design values (caption "OK" and position) that a form obtained again after its unload must
  // show once more.
  explicit FormeEssai(Application& app, const std::string& nom = "Essai") : Form(app, nom) {
    Control& b = Ajouter(Genre::CommandButton, "BoutonOK");
    b.Caption = "OK";
    b.Move(10, 10, 80, 25);
  }
  void Form_Load() override { ++chargements; }
  // Counts every call, including one that surDéchargement goes on to cancel.
  void Form_Unload(bool& cancel) override {
    ++déchargements;
    if (surDéchargement) surDéchargement(cancel);
  }
  // Dereferenced without a check, because the constructor always adds "BoutonOK".
  Control& Bouton() { return *Trouver("BoutonOK"); }

  int chargements = 0;
  int déchargements = 0;
  std::function<void(bool&)> surDéchargement;
};

// Distinct classes of form, for the list of loaded forms.
template <int N>
class FormeN : public FormeEssai {
 public:
  // Obtenir returns the form already loaded for a class, so each N is a distinct class that lets
  // several test forms be loaded at once.
  FormeN(Application& app, const std::string& nom) : FormeEssai(app, nom) {}
};

// A bare form to put controls on.
class Feuille : public Form {
 public:
  explicit Feuille(Application& app) : Form(app, "Feuille") {}
};

// An array element shows as Name(Index); any other control shows by name alone, since its Index is
// negative.
std::vector<std::string> Noms(const std::vector<Control*>& v) {
  std::vector<std::string> noms;
  for (const Control* c : v) noms.push_back(c->Index() >= 0 ? c->Name() + "(" + std::to_string(c->Index()) + ")" : c->Name());
  return noms;
}

// ---------------------------------------------------------------------------------------------
// Colours.

TEST(Couleurs, TheWindowsNotationTranslatesToRgb) {
  // A copy with entry 15 changed shows that system colours are read from the palette passed in.
  const PaletteSystème& classique = PaletteClassique();
  PaletteSystème autre = classique;
  autre[15] = 0x123456;
  // A plain colour has its low and high bytes swapped (0x563412 becomes 0x123456). A value with
  // the high bit set, such as 0x8000000F, is system colour 15 taken from the palette.
  const struct {
    int32_t couleur;
    int32_t rvb;
  } cas[] = {
      {0x0000FF, 0xFF0000},  // &HFF: red is the low byte
      {0x00FF00, 0x00FF00},
      {0xFF0000, 0x0000FF},
      {0x00FFFF, 0xFFFF00},
      {0x563412, 0x123456},
      {CouleurSystème(0), classique[15]},  // the scroll bar shows as the face
      {static_cast<int32_t>(0x8000000F), classique[15]},
      {static_cast<int32_t>(0x80000005), 0xFFFFFF},
      {static_cast<int32_t>(0x80000008), 0x000000},
      {CouleurSystème(kNombreCouleursSystème), kCouleurParDéfaut},  // no such system colour
      {kCouleurParDéfaut, kCouleurParDéfaut},
  };
  // std::hex makes a failure print the colour in the notation of the table.
  for (const auto& c : cas) EXPECT_EQ(CouleurRVB(c.couleur), c.rvb) << std::hex << c.couleur;
  // System colours come from the palette of the desktop in use.
  EXPECT_EQ(CouleurRVB(CouleurSystème(15), autre), 0x123456);
  // A plain colour ignores the palette.
  EXPECT_EQ(CouleurRVB(0x0000FF, autre), 0xFF0000);
}

// ---------------------------------------------------------------------------------------------
// Drive, folder and file lists.

class Listes : public testing::Test {
 protected:
  // No hidden entries here: three folders and three files.
  void SetUp() override {
    for (const char* d : {"b", "Alpha", "été"}) std::filesystem::create_directory(dossier / d);
    for (const char* n : {"x.SCO", "y.sco", "z.txt"}) std::ofstream(dossier / n).put('x');
  }
  // Counts the handlers a list runs.
  Control& Compter(Control& c) {
    // The handlers capture c by reference; this holds because f owns the control and lives as long
    // as the fixture. A click logs ListIndex as it stands when the handler runs.
    c.Change = [this, &c] { journal.push_back("change " + c.Name()); };
    c.Click = [this, &c] { journal.push_back("clic " + c.Name() + " " + std::to_string(c.ListIndex)); };
    return c;
  }
  test::DossierTemporaire dossier;
  const std::string& racine = dossier.chemin();
  // app is declared before f because Feuille is built from it.
  Application app;
  Feuille f{app};
  std::vector<std::string> journal;
};

// List holds only the subfolders. Negative indexes walk upward: ListAt(-1) is the path itself, -2
// is its parent, and so on down to "/". Any index past either end gives "".
TEST_F(Listes, AFolderListShowsTheFoldersAboveAndBelowItsPath) {
  Control& rép = Compter(f.Ajouter(Genre::DirListBox, "Dir1"));
  EXPECT_EQ(rép.Path(), std::filesystem::current_path().string());  // it starts at the current folder
  EXPECT_TRUE(rép.SetPath(racine + "/"));
  EXPECT_EQ(rép.Path(), racine);
  EXPECT_EQ(rép.List, (std::vector<std::string>{racine + "/Alpha", racine + "/b", racine + "/été"}));
  EXPECT_EQ(rép.ListIndex, -1);
  EXPECT_EQ(rép.ListAt(-1), racine);
  EXPECT_EQ(rép.ListAt(-2), std::filesystem::path(racine).parent_path().string());
  const std::filesystem::path p(racine);
  // For "/tmp/x" the path yields "/", "tmp" and "x", so the depth is 3 and ListAt(-3) is "/".
  const int profondeur = static_cast<int>(std::distance(p.begin(), p.end()));  // "/" counts as one
  EXPECT_EQ(rép.ListAt(-profondeur), "/");
  EXPECT_EQ(rép.ListAt(-profondeur - 1), "");
  EXPECT_EQ(rép.ListAt(0), racine + "/Alpha");
  EXPECT_EQ(rép.ListAt(3), "");
  rép.Sélectionner(2);
  rép.Sélectionner(-2);
  EXPECT_EQ(rép.ListIndex, -2);
  // The Change comes from the SetPath call above. Sélectionner runs only Click, and ListIndex is
  // already the new row when it does.
  EXPECT_EQ(journal, (std::vector<std::string>{"change Dir1", "clic Dir1 2", "clic Dir1 -2"}));
}

TEST_F(Listes, SettersRunChangeOnlyOnARealChangeAndKeepTheOldFolderWhenTheNewCannotBeRead) {
  Control& rép = Compter(f.Ajouter(Genre::DirListBox, "Dir1"));
  Control& fichiers = Compter(f.Ajouter(Genre::FileListBox, "File1"));
  ASSERT_TRUE(rép.SetPath(racine));
  ASSERT_TRUE(fichiers.SetPath(racine));
  // The journal is cleared after setup, so it records only what the calls below do.
  journal.clear();
  const std::vector<std::string> avant = rép.List;
  for (Control* c : {&rép, &fichiers}) {
    // Each SetPath returns false here, and both the old path and the old list are kept.
    EXPECT_FALSE(c->SetPath(racine + "/./")) << c->Name();        // the same folder written otherwise
    EXPECT_FALSE(c->SetPath(racine + "/absent")) << c->Name();    // missing
    EXPECT_FALSE(c->SetPath(racine + "/z.txt")) << c->Name();     // a file, not a folder
    EXPECT_EQ(c->Path(), racine);
  }
  EXPECT_EQ(rép.List, avant);
  // "*.*" is the pattern the list already has, so setting it again changes nothing.
  EXPECT_FALSE(fichiers.SetPattern("*.*"));  // the pattern it has
  EXPECT_FALSE(fichiers.SetFileName(""));
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(fichiers.SetPattern("*.SCO"));
  // Each setter that really changes something runs Change once.
  EXPECT_TRUE(fichiers.SetFileName("y.sco"));
  EXPECT_EQ(journal, (std::vector<std::string>{"change File1", "change File1"}));
}

TEST_F(Listes, AFileListKeepsItsChoiceOnlyWhileTheFileIsListed) {
  Control& fichiers = Compter(f.Ajouter(Genre::FileListBox, "File1"));
  fichiers.SetPath(racine);
  fichiers.SetPattern("*.SCO");
  EXPECT_EQ(fichiers.List, (std::vector<std::string>{"x.SCO", "y.sco"}));
  EXPECT_EQ(fichiers.ListIndex, -1);
  // Selecting a row sets FileName and runs Click with the new ListIndex.
  fichiers.Sélectionner(1);
  EXPECT_EQ(fichiers.FileName(), "y.sco");
  EXPECT_EQ(fichiers.ListIndex, 1);
  // A file created since shows after a refresh, and the choice follows its row.
  std::ofstream(dossier / "a.SCO").put('x');
  // Refresh rereads the folder and keeps the choice by file name, so "y.sco" moves from row 1 to
  // row 2.
  fichiers.Refresh();
  EXPECT_EQ(fichiers.List, (std::vector<std::string>{"a.SCO", "x.SCO", "y.sco"}));
  EXPECT_EQ(fichiers.ListIndex, 2);
  EXPECT_EQ(fichiers.FileName(), "y.sco");
  // A name given by program that is not listed: no row.
  fichiers.SetFileName("nouvelle.SCO");
  EXPECT_EQ(fichiers.ListIndex, -1);
  fichiers.SetFileName("x.SCO");
  EXPECT_EQ(fichiers.ListIndex, 1);
  // Another folder: the choice goes when the file is not there.
  fichiers.SetPath(racine + "/été");
  EXPECT_TRUE(fichiers.List.empty());
  EXPECT_EQ(fichiers.FileName(), "");
  EXPECT_EQ(fichiers.ListIndex, -1);
  // Refresh runs no handler. The two SetFileName calls and the last SetPath each add one Change.
  EXPECT_EQ(journal, (std::vector<std::string>{"change File1", "change File1", "clic File1 1", "change File1",
                                               "change File1", "change File1"}));
}

// List is not reread until Refresh, and ListIndex 1 (folder "b") survives the Refresh.
TEST_F(Listes, AFolderCreatedShowsAfterARefresh) {
  Control& rép = f.Ajouter(Genre::DirListBox, "Dir1");
  rép.SetPath(racine);
  rép.Sélectionner(1);
  std::filesystem::create_directory(dossier / "Nouveau");
  EXPECT_EQ(rép.ListCount(), 3);
  rép.Refresh();
  EXPECT_EQ(rép.ListCount(), 4);
  EXPECT_EQ(rép.ListAt(rép.ListCount() - 2), racine + "/Nouveau");
  EXPECT_EQ(rép.ListIndex, 1);
  // A folder removed meanwhile: the row chosen may be gone.
  std::filesystem::remove(dossier / "Nouveau");
  std::filesystem::remove(dossier / "été");
  // Row 3 was "été", which is now removed, so after the Refresh no row is chosen.
  rép.Sélectionner(3);
  rép.Refresh();
  EXPECT_EQ(rép.ListIndex, -1);
}

// The first entry is the root, and the drive starts as that of the current folder.
TEST_F(Listes, DrivesAreTheRootAndTheHomeFolder) {
  Control& lecteur = Compter(f.Ajouter(Genre::DriveListBox, "Drive1"));
  ASSERT_FALSE(lecteur.List.empty());
  EXPECT_EQ(lecteur.List[0], "/");
  EXPECT_EQ(lecteur.Drive(), dossiers::LecteurDe(std::filesystem::current_path().string()));
  EXPECT_EQ(lecteur.ListAt(lecteur.ListIndex), lecteur.Drive());
  // When the current drive is already the root, selecting row 0 changes nothing and logs nothing.
  // That is why the final count is 1 or 2.
  const bool déjàLaRacine = lecteur.Drive() == "/";
  lecteur.Sélectionner(0);
  EXPECT_EQ(lecteur.Drive(), "/");
  EXPECT_EQ(lecteur.ListIndex, 0);
  // Setting the drive it already has, or a folder that does not exist, returns false.
  EXPECT_FALSE(lecteur.SetDrive("/"));
  EXPECT_FALSE(lecteur.SetDrive(racine + "/absent"));
  // A folder given as a drive by program is listed too.
  EXPECT_TRUE(lecteur.SetDrive(racine));
  EXPECT_EQ(lecteur.List.back(), racine);
  EXPECT_EQ(lecteur.ListAt(lecteur.ListIndex), racine);
  EXPECT_EQ(journal.size(), déjàLaRacine ? 1u : 2u);
}

// ---------------------------------------------------------------------------------------------
// Values set by program, and the events they run.

struct CasValeur {
  // Name used for the gtest case name.
  const char* nom;
  Genre genre;
  // avant is set before the handlers are attached; après is the value under test.
  int avant, après;
  // Expected numbers of Change and Click calls.
  int changes, clicks;
};

class ValeurParProgramme : public testing::TestWithParam<CasValeur> {};

TEST_P(ValeurParProgramme, RunsTheHandlerOnlyOnAChange) {
  const CasValeur& cas = GetParam();
  Application app;
  Feuille f(app);
  Control& c = f.Ajouter(cas.genre, "C");
  // Handlers are attached only after this call, so setting avant is never counted.
  c.SetValue(cas.avant);
  int changes = 0, clicks = 0, valeurVue = -99;
  // valeurVue records the value read inside whichever handler runs.
  c.Change = [&] { ++changes; valeurVue = c.Value(); };
  c.Click = [&] { ++clicks; valeurVue = c.Value(); };
  c.SetValue(cas.après);
  EXPECT_EQ(c.Value(), cas.après);
  EXPECT_EQ(changes, cas.changes);
  EXPECT_EQ(clicks, cas.clicks);
  // The handler runs inside the assignment and already sees the new value.
  if (changes + clicks) {
    EXPECT_EQ(valeurVue, cas.après);
  }
}

// Scroll bars run Change on a change of value. Check boxes run Click on any change, including to
// grayed (2). Option buttons run Click only when set. Labels run nothing.
INSTANTIATE_TEST_SUITE_P(
    Formes, ValeurParProgramme,
    testing::Values(CasValeur{"DéfilementHorizontal", Genre::HScrollBar, 0, 5, 1, 0},
                    CasValeur{"DéfilementVertical", Genre::VScrollBar, 3, 0, 1, 0},
                    CasValeur{"DéfilementInchangé", Genre::HScrollBar, 4, 4, 0, 0},
                    CasValeur{"CaseCochée", Genre::CheckBox, 0, 1, 0, 1},
                    CasValeur{"CaseDécochée", Genre::CheckBox, 1, 0, 0, 1},
                    CasValeur{"CaseGrisée", Genre::CheckBox, 1, 2, 0, 1},
                    CasValeur{"CaseInchangée", Genre::CheckBox, 1, 1, 0, 0},
                    CasValeur{"OptionChoisie", Genre::OptionButton, 0, 1, 0, 1},
                    // Clearing an option button is no click.
                    CasValeur{"OptionEffacée", Genre::OptionButton, 1, 0, 0, 0},
                    CasValeur{"OptionInchangée", Genre::OptionButton, 1, 1, 0, 0},
                    CasValeur{"Etiquette", Genre::Label, 0, 1, 0, 0}),
    [](const testing::TestParamInfo<CasValeur>& i) {
      // gtest names must be ASCII: keep only the ASCII letters.
      std::string n;
      // Example: "DéfilementHorizontal" becomes "DfilementHorizontal".
      for (char ch : std::string(i.param.nom))
        if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) n += ch;
      return n;
    });

// v's Change runs inside h's handler, between its two log lines.
TEST(Formes, ScrollBarChangeThatSetsAnotherScrollBarRunsBothBeforeReturning) {
  // The map's scroll bars move each other from their Change handlers.
  Application app;
  Feuille f(app);
  Control& h = f.Ajouter(Genre::HScrollBar, "H");
  Control& v = f.Ajouter(Genre::VScrollBar, "V");
  std::vector<std::string> ordre;
  h.Change = [&] {
    ordre.push_back("H");
    v.SetValue(h.Value() * 2);
    ordre.push_back("H fin");
  };
  v.Change = [&] { ordre.push_back("V " + std::to_string(v.Value())); };
  h.SetValue(7);
  EXPECT_EQ(ordre, (std::vector<std::string>{"H", "V 14", "H fin"}));
}

// The sign of the wheel amount gives the direction, and true picks the horizontal bar. A step is
// SmallChange capped at a quarter of LargeChange: for V that is 40/4 = 10, for H it is 8.
TEST(Formes, WheelMovesTheBoxsBarsBySmallStepsWithinTheirRangeAndRunsChange) {
  Application app;
  Feuille f(app);
  Control& boîte = f.Ajouter(Genre::PictureBox, "Boîte");
  Control& h = f.Ajouter(Genre::HScrollBar, "H");
  Control& v = f.Ajouter(Genre::VScrollBar, "V");
  h.Max = v.Max = 100;
  h.SmallChange = 8;
  h.LargeChange = 40;
  v.SmallChange = v.LargeChange = 40;  // the step is bounded by a quarter of the page
  std::vector<std::string> journal;
  h.Change = [&] { journal.push_back("H " + std::to_string(h.Value())); };
  v.Change = [&] { journal.push_back("V " + std::to_string(v.Value())); };

  boîte.MoletteEvent(1, false);  // no bars tied: nothing moves
  boîte.BarreHorizontale = &h;
  boîte.BarreVerticale = &v;
  boîte.MoletteEvent(2, false);
  boîte.MoletteEvent(-1, false);
  boîte.MoletteEvent(-5, false);  // stops at Min, no Change when already there
  boîte.MoletteEvent(-1, false);
  boîte.MoletteEvent(3, true);
  boîte.MoletteEvent(50, true);  // stops at Max
  v.Visible = false;              // no vertical bar: the wheel moves the horizontal one
  boîte.MoletteEvent(-1, false);
  h.Enabled = false;
  boîte.MoletteEvent(-1, false);
  // Trace: V 2*10 = 20, then 10, then -5 steps clamp to 0, and a further -1 at 0 logs nothing. H
  // 3*8 = 24, then 50 steps clamp to 100. With V hidden, -1 moves H to 92. With H disabled,
  // nothing moves.
  EXPECT_EQ(journal, (std::vector<std::string>{"V 20", "V 10", "V 0", "H 24", "H 100", "H 92"}));
}

// An element's SetValue runs the array's Click with its index; setting the same value again runs
// nothing.
TEST(Formes, ArrayElementValueRunsTheArrayHandlerWithItsIndex) {
  Application app;
  Feuille f(app);
  ControlArray& cases = f.AjouterTableau(Genre::CheckBox, "Grille", {0, 1, 2});
  std::vector<int16_t> cliquées;
  cases.Click = [&](int16_t i) { cliquées.push_back(i); };
  cases(2).SetValue(1);
  cases(0).SetValue(1);
  cases(0).SetValue(1);
  EXPECT_EQ(cliquées, (std::vector<int16_t>{2, 0}));
}

TEST(Formes, ChoosingAnOptionClearsTheOthersOfItsContainerOnly) {
  Application app;
  Feuille f(app);
  Control& a = f.Ajouter(Genre::OptionButton, "A");
  Control& b = f.Ajouter(Genre::OptionButton, "B");
  Control& caseACocher = f.Ajouter(Genre::CheckBox, "Case");
  Control& cadre = f.Ajouter(Genre::Frame, "Cadre");
  // C's container is the frame, so C is in a different option group from A and B.
  Control& c = f.Ajouter(Genre::OptionButton, "C", &cadre);
  int clicsA = 0;
  a.Click = [&] { ++clicsA; };
  caseACocher.SetValue(1);
  a.SetValue(1);
  c.SetValue(1);
  b.SetValue(1);
  EXPECT_EQ(a.Value(), 0);
  EXPECT_EQ(b.Value(), 1);
  EXPECT_EQ(c.Value(), 1) << "another container is another group";
  EXPECT_EQ(caseACocher.Value(), 1) << "a check box is no option";
  EXPECT_EQ(clicsA, 1) << "being cleared is not a click";
}

// ---------------------------------------------------------------------------------------------
// Stacking order and pictures.

TEST(Formes, ZOrderMovesAControlWithinItsOwnContainer) {
  Application app;
  Feuille f(app);
  Control& a = f.Ajouter(Genre::Image, "A");
  Control& b = f.Ajouter(Genre::Image, "B");
  Control& cadre = f.Ajouter(Genre::Frame, "Cadre");
  Control& x = f.Ajouter(Genre::Label, "X", &cadre);
  f.Ajouter(Genre::Label, "Y", &cadre);
  // Enfants lists a container's children from back to front.
  EXPECT_EQ(Noms(f.Enfants()), (std::vector<std::string>{"A", "B", "Cadre"})) << "each new control at the front";

  // ZOrder(0), also the default, moves a control to the front (the end of Enfants); ZOrder(1)
  // moves it to the back (the start). B's move leaves Cadre first, so Cadre's ZOrder(1) changes
  // nothing.
  a.ZOrder(0);
  EXPECT_EQ(Noms(f.Enfants()), (std::vector<std::string>{"B", "Cadre", "A"}));
  a.ZOrder();  // already at the front
  EXPECT_EQ(Noms(f.Enfants()), (std::vector<std::string>{"B", "Cadre", "A"}));
  b.ZOrder(0);
  cadre.ZOrder(1);
  EXPECT_EQ(Noms(f.Enfants()), (std::vector<std::string>{"Cadre", "A", "B"}));
  x.ZOrder(0);
  // Only the frame's own list changes; the form's list is untouched.
  EXPECT_EQ(Noms(cadre.Enfants()), (std::vector<std::string>{"Y", "X"}));
  EXPECT_EQ(Noms(f.Enfants()), (std::vector<std::string>{"Cadre", "A", "B"}));
}

TEST(Formes, ZOrderDecidesWhichOverlappingControlGetsTheClick) {
  Application app;
  Feuille f(app);
  Control& a = f.Ajouter(Genre::Image, "A");
  Control& b = f.Ajouter(Genre::Image, "B");
  a.Move(0, 0, 50, 50);
  b.Move(20, 20, 50, 50);
  // Both images cover (30,30); B was added later, so it is in front.
  EXPECT_EQ(f.ControleSous(f, 30, 30), &b);
  a.ZOrder(0);
  EXPECT_EQ(f.ControleSous(f, 30, 30), &a);
  a.ZOrder(1);
  EXPECT_EQ(f.ControleSous(f, 30, 30), &b);
}

class Images : public testing::Test {
 protected:
  // The 24 bytes of a PNG header that give its size.
  std::string PngDe(int l, int h, const std::string& nom) {
    // The PNG signature, then the IHDR chunk's length (13) and type.
    std::string o("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16);
    for (int v : {l, h})
      for (int décalage : {24, 16, 8, 0}) o += static_cast<char>((v >> décalage) & 0xFF);
    // The five one-byte IHDR fields that follow the sizes; no CRC is written.
    o += std::string(5, '\0');
    const std::string chemin = dossier / nom;
    std::ofstream(chemin, std::ios::binary) << o;
    return chemin;
  }
  test::DossierTemporaire dossier;
  Application app;
  Feuille f{app};
};

TEST_F(Images, PictureSizeComesFromThePngHeader) {
  const Picture p = Picture::Charger(PngDe(602, 662, "carte.png"));
  EXPECT_EQ(p.width, 602);
  EXPECT_EQ(p.height, 662);
  EXPECT_FALSE(p.Vide());

  std::ofstream(dossier / "faux.png") << "GIF89a pas un png du tout";
  std::ofstream(dossier / "court.png", std::ios::binary) << std::string("\x89PNG\r\n\x1A\n", 8);
  // A FIFO in a picture's place would wait for a writer for ever.
  ASSERT_EQ(::mkfifo((dossier / "fifo.png").c_str(), 0644), 0);
  // A missing file, a wrong signature, a header cut short and a FIFO all give an empty picture,
  // without blocking.
  for (const char* nom : {"absent.png", "faux.png", "court.png", "fifo.png"})
    EXPECT_TRUE(Picture::Charger(dossier / nom).Vide()) << nom;
}

// A header whose sizes no picture has would make a window of one pixel or of millions.
TEST_F(Images, AHeaderWithAbsurdSizesGivesNoPicture) {
  struct Cas {
    int largeur, hauteur;
    bool vide;
  };
  // Both sides must lie in 1..16384, as these cases show: zero, negative values, 16385 and 2^30
  // all give an empty picture.
  for (const Cas& c : {Cas{0, 662, true}, Cas{602, 0, true}, Cas{-1, 5, true}, Cas{5, INT32_MIN, true},
                       Cas{16385, 5, true}, Cas{5, 1 << 30, true}, Cas{1, 1, false}, Cas{16384, 16384, false}}) {
    const Picture p = Picture::Charger(PngDe(c.largeur, c.hauteur, "p.png"));
    EXPECT_EQ(p.Vide(), c.vide) << c.largeur << " x " << c.hauteur;
  }
  std::string autreMorceau = *fichiers::Lire(PngDe(10, 10, "p.png"));
  // Bytes 12..15 hold the chunk type, so this turns the first chunk into a non-header chunk.
  autreMorceau.replace(12, 4, "IDAT");
  std::ofstream(dossier / "p.png", std::ios::binary) << autreMorceau;
  EXPECT_TRUE(Picture::Charger(dossier / "p.png").Vide()) << "the header chunk must come first";
}

TEST_F(Images, AnImageTakesItsPictureSizeUnlessStretched) {
  const Picture p = Picture::Charger(PngDe(212, 141, "drapeau.png"));
  Control& libre = f.Ajouter(Genre::Image, "Libre");
  Control& étirée = f.Ajouter(Genre::Image, "Etirée");
  Control& boîte = f.Ajouter(Genre::PictureBox, "Boîte");
  // All three start at 30 x 40, so any change of size comes from SetPicture.
  for (Control* c : {&libre, &étirée, &boîte}) c->Move(5, 6, 30, 40);
  étirée.Stretch = true;
  for (Control* c : {&libre, &étirée, &boîte}) c->SetPicture(p);

  EXPECT_EQ(libre.Width, 212);
  EXPECT_EQ(libre.Height, 141);
  EXPECT_EQ(libre.Left, 5) << "only the size changes";
  EXPECT_EQ(étirée.Width, 30);
  EXPECT_EQ(étirée.Height, 40);
  EXPECT_EQ(boîte.Width, 30) << "a picture box keeps its own size";

  // An empty picture clears Picture but leaves the last size.
  libre.SetPicture(Picture{});
  EXPECT_TRUE(libre.Picture().Vide());
  EXPECT_EQ(libre.Width, 212) << "no picture, no size to take";
}

// ---------------------------------------------------------------------------------------------
// Where a click goes.

class Clics : public testing::Test {
 protected:
  // Each Move is relative to the control's container; the comments give the position on the form.
  Clics() {
    fond.Move(0, 0, 100, 100);
    cadre.Move(10, 10, 50, 50);
    dedans.Move(5, 5, 10, 10);   // 15..24 on the form
    sousCadre.Move(20, 20, 25, 25);  // 30..54 on the form
    profond.Move(2, 2, 5, 5);    // 32..36 on the form
    caché.Move(60, 60, 20, 20);
    caché.Visible = false;
    inactif.Move(70, 70, 20, 20);
    inactif.Enabled = false;
    minuterie.Move(0, 0, 30, 30);
    menu.Move(0, 0, 30, 30);
  }
  Application app;
  Feuille f{app};
  Control& fond = f.Ajouter(Genre::Image, "Fond");
  Control& cadre = f.Ajouter(Genre::Frame, "Cadre");
  Control& dedans = f.Ajouter(Genre::Label, "Dedans", &cadre);
  Control& sousCadre = f.Ajouter(Genre::PictureBox, "SousCadre", &cadre);
  Control& profond = f.Ajouter(Genre::Image, "Profond", &sousCadre);
  Control& caché = f.Ajouter(Genre::CommandButton, "Caché");
  Control& inactif = f.Ajouter(Genre::CommandButton, "Inactif");
  Control& minuterie = f.Ajouter(Genre::Timer, "Minuterie");
  Control& menu = f.Ajouter(Genre::Menu, "Menu");

  // Gives "" when no control takes the point.
  std::string Sous(int x, int y) {
    const Control* c = f.ControleSous(f, x, y);
    return c ? c->Name() : "";
  }
};

TEST_F(Clics, GoToTheFrontMostVisibleEnabledControl) {
  struct Cas {
    int x, y;
    const char* attendu;
  };
  // Right and bottom edges are exclusive: Dedans covers 15..24, so (25,25) is in Cadre. SousCadre
  // covers 30..54, so (55,55) falls back to Cadre. Cadre ends at 59, so (60,60) is outside it.
  const Cas cas[] = {
      {1, 1, "Fond"},     // timer and menu items take no click
      {99, 99, "Fond"},   {100, 50, ""}, {50, 100, ""}, {-1, 5, ""},  // right and bottom edges are outside
      {12, 12, "Cadre"},  {15, 15, "Dedans"}, {24, 24, "Dedans"}, {25, 25, "Cadre"},
      {30, 30, "SousCadre"}, {33, 33, "Profond"},
      {54, 54, "SousCadre"}, {55, 55, "Cadre"}, {59, 59, "Cadre"},
      {60, 60, "Fond"},    // the frame clips its children: the hidden button lets it through
      {75, 75, "Fond"},    // a disabled button lets the click through too
      {200, 200, ""},
  };
  for (const Cas& c : cas) EXPECT_EQ(Sous(c.x, c.y), c.attendu) << c.x << "," << c.y;
}

// A hidden container hides its children too. A disabled one passes the click to what lies behind
// it, so Profond inside is skipped as well.
TEST_F(Clics, AHiddenOrDisabledContainerLetsTheClickThroughWithItsChildren) {
  cadre.Visible = false;
  EXPECT_EQ(Sous(15, 15), "Fond");
  EXPECT_EQ(Sous(33, 33), "Fond");
  cadre.Visible = true;
  sousCadre.Enabled = false;
  EXPECT_EQ(Sous(33, 33), "Cadre");
  profond.Visible = false;
  sousCadre.Enabled = true;
  // With Profond hidden and SousCadre enabled again, SousCadre itself takes the click.
  EXPECT_EQ(Sous(33, 33), "SousCadre");
}

// Coordinates are relative to the container passed, and the container itself is never returned:
// (2,2) in Cadre misses Dedans (5..14) and gives nullptr.
TEST_F(Clics, CoordinatesInsideAContainerAreItsOwn) {
  EXPECT_EQ(f.ControleSous(cadre, 5, 5), &dedans);
  EXPECT_EQ(f.ControleSous(cadre, 2, 2), nullptr) << "only the container itself is there";
  EXPECT_EQ(f.ControleSous(sousCadre, 2, 2), &profond);
}

// ---------------------------------------------------------------------------------------------
// Loading and unloading forms.

TEST(Formes, AFormLoadsOnFirstUseAndOnlyThen) {
  Application app;
  // Chargée<T> only looks and never loads.
  EXPECT_EQ(app.Chargée<FormeEssai>(), nullptr);
  FormeEssai& f = app.Obtenir<FormeEssai>();
  EXPECT_EQ(f.chargements, 1);
  EXPECT_TRUE(f.Chargée());
  EXPECT_FALSE(f.Visible) << "loading is not showing";
  EXPECT_EQ(&app.Obtenir<FormeEssai>(), &f);
  EXPECT_EQ(f.chargements, 1);
  EXPECT_EQ(app.Count(), 1u);
}

TEST(Formes, AFormUsedAgainAfterItsUnloadStartsFromTheDesignValues) {
  Application app;
  FormeEssai& f = app.Obtenir<FormeEssai>();
  f.Bouton().Caption = "Changé";
  f.Visible = true;
  // Unloading a visible form hides it and removes it from the list.
  EXPECT_TRUE(app.Unload(f));
  EXPECT_EQ(f.déchargements, 1);
  EXPECT_FALSE(f.Chargée());
  EXPECT_FALSE(f.Visible);
  EXPECT_EQ(app.Count(), 0u);
  EXPECT_EQ(app.Chargée<FormeEssai>(), nullptr);
  // A second Unload returns true without running Form_Unload again.
  EXPECT_TRUE(app.Unload(f)) << "unloading a form that is not loaded does nothing";
  EXPECT_EQ(f.déchargements, 1);

  // The form obtained again shows the design caption, and its Load count is 1.
  FormeEssai& g = app.Obtenir<FormeEssai>();
  EXPECT_EQ(g.Bouton().Caption, "OK");
  EXPECT_EQ(g.chargements, 1) << "its Load runs again";
  // Purger leaves a loaded form in place.
  app.Purger();
  EXPECT_EQ(app.Chargée<FormeEssai>(), &g);
}

// A window closed from its title bar goes through its own cancel path; by default it unloads.
TEST(Formes, ATitleBarCloseRunsTheFormsOwnCancelPath) {
  // Overrides the close path to flag a cancel and unload. The button's Click fails the test, to
  // show that closing does not click OK.
  class Dialogue : public FormeEssai {
   public:
    using FormeEssai::FormeEssai;
    void FermetureDemandée() override {
      annulé = true;
      app().Unload(*this);
    }
    bool annulé = false;
  };
  Application app;
  auto& d = app.Obtenir<Dialogue>("Dialogue");
  d.Bouton().Click = [&] { FAIL() << "closing is no OK"; };
  d.FermetureDemandée();
  EXPECT_TRUE(d.annulé);
  EXPECT_FALSE(app.EstChargée(&d));

  auto& simple = app.Obtenir<FormeN<1>>("Simple");
  bool refuser = true;
  simple.surDéchargement = [&](bool& cancel) { cancel = refuser; };
  // The default close path goes through Unload, so Form_Unload can refuse. déchargements counts
  // the refused call and the accepted one.
  simple.FermetureDemandée();
  EXPECT_TRUE(app.EstChargée(&simple)) << "its Form_Unload refused";
  refuser = false;
  simple.FermetureDemandée();
  EXPECT_FALSE(app.EstChargée(&simple));
  EXPECT_EQ(simple.déchargements, 2);
}

TEST(Formes, FormUnloadMayCancelTheUnload) {
  Application app;
  FormeEssai& f = app.Obtenir<FormeEssai>();
  f.Bouton().Caption = "Gardé";
  f.surDéchargement = [](bool& cancel) { cancel = true; };
  // A cancelled unload returns false and keeps the form, with its state, in the list.
  EXPECT_FALSE(app.Unload(f));
  EXPECT_TRUE(f.Chargée());
  EXPECT_EQ(app.Chargée<FormeEssai>(), &f);
  EXPECT_EQ(f.Bouton().Caption, "Gardé");
  f.surDéchargement = nullptr;
  EXPECT_TRUE(app.Unload(f));
}

// Loaded forms are indexed in load order, and Indice gives -1 for a name that is not loaded.
TEST(Formes, LoadedFormsKeepTheirLoadOrderAndNames) {
  Application app;
  auto& principal = app.Obtenir<FormeN<1>>("Ecran_principal");
  app.Obtenir<FormeN<2>>("Patience");
  app.Obtenir<FormeN<3>>("Pompe");
  ASSERT_EQ(app.Count(), 3u);
  EXPECT_EQ(app[0].Name(), "Ecran_principal");
  EXPECT_EQ(app[1].Name(), "Patience");
  EXPECT_EQ(app[2].Name(), "Pompe");
  EXPECT_EQ(app.Indice("Pompe"), 2);
  EXPECT_EQ(app.Indice("Graphismes"), -1);
  EXPECT_EQ(app.Trouver("Graphismes"), nullptr);

  // The wait window goes away: the others close up, in the same order.
  app.Unload(*app.Trouver("Patience"));
  // Removing Patience moves Pompe down from 2 to 1.
  EXPECT_EQ(app.Indice("Pompe"), 1);
  EXPECT_EQ(app.Indice("Patience"), -1);

  // Two loaded forms of one name: the last one loaded wins.
  auto& second = app.Obtenir<FormeN<4>>("Ecran_principal");
  EXPECT_EQ(app.Indice("Ecran_principal"), 2);
  EXPECT_EQ(app.Trouver("Ecran_principal"), &second);
  app.Unload(second);
  // Once the later form of the name is unloaded, the earlier one is found again.
  EXPECT_EQ(app.Trouver("Ecran_principal"), &principal);
}

TEST(Formes, AFormIsInTheListDuringItsOwnLoad) {
  // The main window's Load reaches its own controls through the list of loaded forms.
  class Principal : public Form {
   public:
    explicit Principal(Application& app) : Form(app, "Ecran_principal") {}
    void Form_Load() override { indiceVu = app().Indice("Ecran_principal"); }
    // -2 shows whether Load ran at all; 1 means the form was already listed after Patience (at 0)
    // when its Load ran.
    int indiceVu = -2;
  };
  Application app;
  app.Obtenir<FormeN<1>>("Patience");
  EXPECT_EQ(app.Obtenir<Principal>().indiceVu, 1);
}

// The cancelled unload is not reported; only the one that takes effect is.
TEST(Formes, ObserverIsToldOfLoadsAndUnloads) {
  struct Journal : ObservateurFormes {
    std::vector<std::string> lignes;
    void FormeChargée(Form& f) override { lignes.push_back("+" + f.Name()); }
    void FormeDéchargée(Form& f) override { lignes.push_back("-" + f.Name()); }
  } journal;
  Application app;
  app.Observer(&journal);
  FormeEssai& f = app.Obtenir<FormeEssai>();
  f.surDéchargement = [](bool& cancel) { cancel = true; };
  app.Unload(f);
  f.surDéchargement = nullptr;
  app.Unload(f);
  EXPECT_EQ(journal.lignes, (std::vector<std::string>{"+Essai", "-Essai"}));
}

TEST(Formes, AHandlerMayUnloadItsOwnFormAndCarryOn) {
  Application app;
  FormeEssai& f = app.Obtenir<FormeEssai>();
  // Reads the form after its own unload, inside the handler that unloaded it.
  std::string aprèsDéchargement;
  f.Bouton().Click = [&] {
    app.Unload(f);
    // The form's state is dropped but the object lives until the toolkit purges between events.
    aprèsDéchargement = f.Bouton().Caption;
  };
  f.Bouton().ClickEvent();
  EXPECT_EQ(aprèsDéchargement, "OK");
  EXPECT_FALSE(app.EstChargée(&f));
  // Only Purger drops the unloaded form from the count.
  app.Purger();
  EXPECT_EQ(app.Count(), 0u);
}

TEST(Formes, FormUnloadMayUnloadOtherFormsOrItself) {
  // The main window's Unload takes the other windows with it.
  Application app;
  auto& principal = app.Obtenir<FormeN<1>>("Ecran_principal");
  auto& pompe = app.Obtenir<FormeN<2>>("Pompe");
  auto& graphismes = app.Obtenir<FormeN<3>>("Graphismes");
  // Unloading principal unloads pompe first; the nested Unload of principal returns without
  // running Form_Unload a second time.
  principal.surDéchargement = [&](bool&) {
    app.Unload(pompe);
    app.Unload(principal);  // a second unload of the form being unloaded does nothing
  };
  EXPECT_TRUE(app.Unload(principal));
  EXPECT_EQ(principal.déchargements, 1);
  EXPECT_EQ(pompe.déchargements, 1);
  // Only graphismes, which no handler touched, stays loaded.
  ASSERT_EQ(app.Count(), 1u);
  EXPECT_EQ(&app[0], &graphismes);
}

// ---------------------------------------------------------------------------------------------
// Control arrays.

TEST(Formes, ArrayElementsAreMadeFromElementZero) {
  // Load(n) copies element 0's position, tooltip, tag and picture into a hidden element in the
  // same container, placed at the front. Loading an existing index returns it unchanged.
  Application app;
  Feuille f(app);
  Control& cadre = f.Ajouter(Genre::Frame, "Carte");
  ControlArray& pays = f.AjouterTableau(Genre::Image, "Pays", {0}, &cadre);
  f.Ajouter(Genre::Image, "Rond", &cadre);
  Control& modèle = pays(0);
  modèle.Move(3, 4, 5, 6);
  modèle.ToolTipText = "province";
  modèle.Tag = "t";
  modèle.SetPicture(Picture{"pays.png", 5, 6});
  // Snapshot used to check that adding an element raises the structure count.
  const uint64_t structure = f.Structure();

  Control& p7 = pays.Load(7);
  EXPECT_EQ(p7.genre(), Genre::Image);
  EXPECT_EQ(p7.Index(), 7);
  EXPECT_EQ(p7.Array(), &pays);
  EXPECT_EQ(p7.Container(), &cadre);
  EXPECT_FALSE(p7.Visible) << "a new element starts hidden";
  EXPECT_EQ(p7.Left, 3);
  EXPECT_EQ(p7.Height, 6);
  EXPECT_EQ(p7.ToolTipText, "province");
  EXPECT_EQ(p7.Tag, "t");
  EXPECT_EQ(p7.Picture(), modèle.Picture());
  EXPECT_GT(f.Structure(), structure);
  // Rond was added before Pays(7), so Pays(7) lands after it, at the front.
  EXPECT_EQ(Noms(cadre.Enfants()), (std::vector<std::string>{"Pays(0)", "Rond", "Pays(7)"})) << "at the front";

  p7.Visible = true;
  EXPECT_EQ(&pays.Load(7), &p7) << "loading an element that exists changes nothing";
  EXPECT_TRUE(p7.Visible);

  pays.Load(2);
  EXPECT_EQ(pays.Count(), 3u);
  EXPECT_EQ(pays.LBound(), 0);
  EXPECT_EQ(pays.UBound(), 7);
  // Indexes 0, 2 and 7 are loaded; 3 is a gap, and reaching it throws.
  EXPECT_THROW(pays(3), std::out_of_range);
}

// The statistics rows: an array that starts at 1, whose rows 2..n copy row 1 and go again when
// the view changes.
TEST(Formes, AnArrayThatStartsAtOneCopiesItsFirstElement) {
  Application app;
  Feuille f(app);
  Control& cadre = f.Ajouter(Genre::Frame, "Tableau");
  ControlArray& lignes = f.AjouterTableau(Genre::Label, "Ligne", {1}, &cadre);
  // The template is the lowest index, here 1.
  EXPECT_EQ(lignes.Modèle(), 1);
  lignes(1).Move(10, 20, 300, 18);
  lignes(1).Caption = "Alphonse";
  lignes(1).ForeColor = 0x0000FF;
  std::vector<int16_t> clics;
  lignes.Click = [&](int16_t i) { clics.push_back(i); };
  for (int16_t i = 2; i <= 4; ++i) {
    Control& l = lignes.Load(i);
    // Top = 20 + 18*(i-1): row 4 gets 20 + 54 = 74.
    l.Top = lignes(1).Top + 18 * (i - 1);
    l.Visible = true;
  }
  EXPECT_EQ(lignes(3).Caption, "Alphonse");
  EXPECT_EQ(lignes(3).ForeColor, 0x0000FF);
  EXPECT_EQ(lignes(3).Container(), &cadre);
  EXPECT_EQ(lignes(4).Top, 74);
  lignes(3).ClickEvent();
  EXPECT_EQ(clics, std::vector<int16_t>{3});
  EXPECT_EQ(lignes.LBound(), 1);
  EXPECT_EQ(lignes.UBound(), 4);
  EXPECT_THROW(lignes(0), std::out_of_range);

  // Another view: rows 2..n go, row 1 stays and is the template of the next rows.
  for (int16_t i = lignes.UBound(); i >= 2; --i) lignes.Unload(i);
  EXPECT_EQ(lignes.Count(), 1u);
  EXPECT_EQ(Noms(cadre.Enfants()), std::vector<std::string>{"Ligne(1)"});
  lignes(1).Caption = "Béatrice";
  // The copy is taken from the template's state at the time of Load.
  EXPECT_EQ(lignes.Load(2).Caption, "Béatrice");
}

TEST(Formes, ArrayElementsShareTheArrayHandlersWithTheirIndex) {
  Application app;
  Feuille f(app);
  ControlArray& ronds = f.AjouterTableau(Genre::Image, "RondVille", {0});
  std::vector<int16_t> clics;
  ronds.Click = [&](int16_t i) { clics.push_back(i); };
  // Elements 111..113 are copies of element 0 and share the array's Click.
  for (int16_t t = 111; t <= 113; ++t) ronds.Load(t);
  ronds(112).ClickEvent();
  ronds(0).ClickEvent();
  EXPECT_EQ(clics, (std::vector<int16_t>{112, 0}));
}

TEST(Formes, UnloadingAnElementRemovesItEverywhere) {
  Application app;
  Feuille f(app);
  ControlArray& digits = f.AjouterTableau(Genre::Label, "Digit", {0});
  for (int16_t k = 1; k <= 3; ++k) digits.Load(k);
  const uint64_t structure = f.Structure();
  // An unloaded element leaves the array, the form's controls and its container's children, and
  // the structure count rises.
  digits.Unload(3);
  digits.Unload(2);
  digits.Unload(9);  // absent: nothing to do
  EXPECT_FALSE(digits.Existe(3));
  EXPECT_EQ(digits.UBound(), 1);
  EXPECT_EQ(f.Contrôles().size(), 2u);
  EXPECT_EQ(Noms(f.Enfants()), (std::vector<std::string>{"Digit(0)", "Digit(1)"}));
  EXPECT_GT(f.Structure(), structure);
  // Loaded again, it is a fresh copy of element 0.
  digits(0).Caption = "8";
  // Reloading index 3 copies element 0's current caption.
  EXPECT_EQ(digits.Load(3).Caption, "8");
}

TEST(Formes, AnElementsHandlerMayUnloadThatElement) {
  Application app;
  Feuille f(app);
  ControlArray& digits = f.AjouterTableau(Genre::CommandButton, "Digit", {0});
  digits.Load(4);
  // The handler unloads the very element whose click it is handling.
  digits.Click = [&](int16_t i) { digits.Unload(i); };
  digits(4).ClickEvent();
  EXPECT_FALSE(digits.Existe(4));
  EXPECT_EQ(f.Contrôles().size(), 1u);
}

// ---------------------------------------------------------------------------------------------
// The test shell with forms: a modal form returns once hidden or unloaded.

TEST(ShellDeTest, AModalFormRunsItsScriptedActionThenReturnsHidden) {
  // A modal Montrer runs the action scripted for the form's name and then returns with the form
  // hidden but still loaded. An action may also unload the form. A non-modal Montrer leaves the
  // form visible. formes records every show with its modal flag, and NombreMontrées counts shows
  // per name.
  Application app;
  test::ShellDeTest shell;
  auto& dialogue = app.Obtenir<FormeN<1>>("nouvelle_partie");
  auto& fiche = app.Obtenir<FormeN<2>>("Pompe");
  bool visiblePendant = false;
  shell.actionsModales["nouvelle_partie"] = [&](Form& f) { visiblePendant = f.Visible && f.Modal(); };
  shell.actionsModales["Pompe"] = [&](Form& f) { app.Unload(f); };

  shell.Montrer(dialogue, true);
  EXPECT_TRUE(visiblePendant);
  EXPECT_FALSE(dialogue.Visible);
  EXPECT_TRUE(dialogue.Chargée());
  shell.Montrer(fiche, true);
  EXPECT_FALSE(app.EstChargée(&fiche));
  shell.Montrer(dialogue, false);
  EXPECT_TRUE(dialogue.Visible);
  ASSERT_EQ(shell.formes.size(), 3u);
  EXPECT_EQ(shell.formes[1].classe, "Pompe");
  EXPECT_TRUE(shell.formes[1].modal);
  EXPECT_FALSE(shell.formes[2].modal);
  EXPECT_EQ(shell.NombreMontrées("nouvelle_partie"), 2);
}

// Scripted answers are used first and in turn. After that, a question gets RéponseOui and the
// other styles get RéponseOk. Each call is logged in messages with its text, style and title.
TEST(ShellDeTest, MessageBoxesAnswerFromTheScriptThenByDefault) {
  test::ShellDeTest shell;
  shell.Répondre(RéponseNon);
  EXPECT_EQ(shell.MsgBox("Abandonner ?", StyleQuestion, "Question"), RéponseNon);
  EXPECT_EQ(shell.MsgBox("Abandonner ?", StyleQuestion, "Question"), RéponseOui);
  for (int style : {0, 16, 48, 64}) EXPECT_EQ(shell.MsgBox("x", style, ""), RéponseOk);
  ASSERT_EQ(shell.messages.size(), 6u);
  EXPECT_EQ(shell.messages[0].texte, "Abandonner ?");
  EXPECT_EQ(shell.messages[0].style, StyleQuestion);
  EXPECT_EQ(shell.messages[0].titre, "Question");
}

}  // namespace
}  // namespace orvane::forms

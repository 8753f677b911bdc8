// The drive, folder and file lists.
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QStyle>
#include <algorithm>

#include "toolkit/dossiers.h"
#include "toolkit/vues.h"

namespace orvane::toolkit {

using forms::Control;

namespace {

class VueListeLecteurs : public GenreWidget {
 public:
  void Créer(Rendu& r, Vue& v, QWidget* parent) const override {
    Control* pc = v.c;
    auto* cb = new QComboBox(parent);
    cb->addItems(Lecteurs());
    pc->List.clear();
    for (const QString& l : Lecteurs()) pc->List.push_back(l.toStdString());
    QObject::connect(cb, &QComboBox::activated, v.jeton.get(), [&r, pc, cb, &v](int i) {
      const std::string d = cb->itemText(i).toStdString();
      if (d == pc->Drive) return;
      pc->Drive = v.lecteur = d;
      pc->ListIndex = v.indice = i;
      r.Distribuer([pc] { pc->ChangeEvent(); });
    });
    v.w = cb;
  }

  void Propres(Rendu&, FenêtreForme&, Vue& v, bool) const override {
    Control& c = *v.c;
    auto* cb = static_cast<QComboBox*>(v.w);
    if (c.Drive.empty()) {
      // At first the drive of the current folder: the longest one that holds it.
      const QString ici = QDir::currentPath();
      QString meilleur = QStringLiteral("/");
      for (const QString& l : Lecteurs())
        if ((ici == l || ici.startsWith(l + '/')) && l.size() > meilleur.size()) meilleur = l;
      c.Drive = meilleur.toStdString();
    }
    if (!Changé(v.neuf, v.lecteur, c.Drive)) return;
    const QSignalBlocker b(cb);
    const QString d = Q(c.Drive);
    int i = cb->findText(d);
    if (i < 0 && !d.isEmpty() && QFileInfo(d).isDir()) {
      cb->addItem(d);
      c.List.push_back(c.Drive);
      i = cb->count() - 1;
    }
    if (i >= 0) cb->setCurrentIndex(i);
    c.ListIndex = v.indice = i;
  }
};

class VueListeDossiers : public GenreWidget {
 public:
  void Créer(Rendu& r, Vue& v, QWidget* parent) const override {
    Control* pc = v.c;
    auto* l = new QListWidget(parent);
    QObject::connect(l, &QListWidget::currentRowChanged, v.jeton.get(), [&r, pc, &v](int ligne) {
      if (ligne < 0) return;
      pc->ListIndex = v.indice = ligne - v.nbAncêtres;
      r.Distribuer([pc] { pc->ClickEvent(); });
    });
    QObject::connect(l, &QListWidget::itemActivated, v.jeton.get(), [&r, pc, &v](QListWidgetItem* item) {
      const QString chemin = item->data(Qt::UserRole).toString();
      if (chemin.isEmpty() || chemin == v.chemin) return;
      // The list is rebuilt for the new folder: not while it is still handling the click.
      r.DistribuerPlusTard(pc, [pc, chemin] {
        pc->Path = chemin.toStdString();
        pc->ListIndex = -1;
        pc->ChangeEvent();
      });
    });
    v.w = l;
  }
  void Propres(Rendu&, FenêtreForme&, Vue& v, bool) const override { Montrer(v, false); }
  void Relire(Vue& v) const override { Montrer(v, true); }

 private:
  static void Montrer(Vue& v, bool relire) {
    Control& c = *v.c;
    auto* l = static_cast<QListWidget*>(v.w);
    const QString chemin = NormaliserDossier(c.Path);
    if (relire || v.neuf || chemin != v.chemin) {
      const QSignalBlocker b(l);
      if (chemin != v.chemin) c.ListIndex = -1;
      v.chemin = chemin;
      l->clear();
      const QStringList anc = Ancêtres(chemin);
      const QIcon ouvert = l->style()->standardIcon(QStyle::SP_DirOpenIcon);
      const QIcon fermé = l->style()->standardIcon(QStyle::SP_DirClosedIcon);
      for (int i = 0; i < anc.size(); ++i) {
        const QString nom = i == 0 ? anc[i] : anc[i].section('/', -1);
        auto* item = new QListWidgetItem(ouvert, QString(i * 2, ' ') + nom, l);
        item->setData(Qt::UserRole, anc[i]);
      }
      v.nbAncêtres = static_cast<int>(anc.size());
      c.List.clear();
      for (const QString& s : SousDossiers(chemin)) {
        auto* item = new QListWidgetItem(fermé, QString(anc.size() * 2, ' ') + s.section('/', -1), l);
        item->setData(Qt::UserRole, s);
        c.List.push_back(s.toStdString());
      }
      v.indice = INT_MIN;
    }
    if (Changé(false, v.indice, c.ListIndex)) {
      const QSignalBlocker b(l);
      const int ligne = c.ListIndex + v.nbAncêtres;
      l->setCurrentRow(ligne >= 0 && ligne < l->count() ? ligne : v.nbAncêtres - 1);
    }
  }
};

class VueListeFichiers : public GenreWidget {
 public:
  void Créer(Rendu& r, Vue& v, QWidget* parent) const override {
    Control* pc = v.c;
    auto* l = new QListWidget(parent);
    QObject::connect(l, &QListWidget::currentRowChanged, v.jeton.get(), [&r, pc, l, &v](int ligne) {
      if (ligne < 0) return;
      pc->ListIndex = v.indice = ligne;
      pc->FileName = v.nomFichier = l->item(ligne)->text().toStdString();
      r.Distribuer([pc] { pc->ClickEvent(); });
    });
    QObject::connect(l, &QListWidget::itemDoubleClicked, v.jeton.get(),
                     [&r, pc](QListWidgetItem*) { r.DistribuerPlusTard(pc, [pc] { pc->DblClickEvent(); }); });
    v.w = l;
  }
  void Propres(Rendu&, FenêtreForme&, Vue& v, bool) const override { Montrer(v, false); }
  void Relire(Vue& v) const override { Montrer(v, true); }

 private:
  static void Montrer(Vue& v, bool relire) {
    Control& c = *v.c;
    auto* l = static_cast<QListWidget*>(v.w);
    const QString chemin = NormaliserDossier(c.Path);
    const QString motif = Q(c.Pattern);
    if (relire || v.neuf || chemin != v.chemin || motif != v.motif) {
      const QSignalBlocker b(l);
      v.chemin = chemin;
      v.motif = motif;
      l->clear();
      c.List.clear();
      for (const QString& nom : FichiersCorrespondants(chemin, motif)) {
        l->addItem(nom);
        c.List.push_back(nom.toStdString());
      }
      // The selection survives only if the file is still listed.
      const auto it = std::find(c.List.begin(), c.List.end(), c.FileName);
      if (it == c.List.end()) {
        c.FileName.clear();
        c.ListIndex = -1;
      } else {
        c.ListIndex = static_cast<int>(it - c.List.begin());
      }
      v.indice = INT_MIN;
      v.nomFichierÀRevoir = true;
    }
    if (v.nomFichierÀRevoir || c.FileName != v.nomFichier) {
      v.nomFichierÀRevoir = false;
      // The program chose a file by name.
      const auto it = std::find(c.List.begin(), c.List.end(), c.FileName);
      c.ListIndex = it == c.List.end() ? -1 : static_cast<int>(it - c.List.begin());
      v.nomFichier = c.FileName;
    }
    if (Changé(false, v.indice, c.ListIndex)) {
      const QSignalBlocker b(l);
      if (c.ListIndex >= 0 && c.ListIndex < l->count()) {
        l->setCurrentRow(c.ListIndex);
        c.FileName = v.nomFichier = c.List[static_cast<std::size_t>(c.ListIndex)];
      } else {
        l->setCurrentRow(-1);
        l->clearSelection();
      }
    }
  }
};

}  // namespace

const GenreVue& VueLecteurs() {
  static const VueListeLecteurs v;
  return v;
}

const GenreVue& VueDossiers() {
  static const VueListeDossiers v;
  return v;
}

const GenreVue& VueFichiers() {
  static const VueListeFichiers v;
  return v;
}

}  // namespace orvane::toolkit

#pragma once
// A fresh installation for each master-data test: the shared fixture (grundumgebung.h: a
// temporary program directory, every process-wide value reset, the scripted message service
// as `skript`) with DB/Daten.mdb as the installation writes it (optionally with demo data),
// the status-bar hints, a main-window area for the child windows and the master-data
// windows registered. Helpers read and write rows directly, so a test sets up
// exactly the rows it needs and checks what a window stored.

#include "database.h"
#include "datenbankwert.h"
#include "demodaten.h"
#include "einstellungen.h"
#include "fensterverwaltung.h"
#include "grundumgebung.h"
#include "installation.h"
#include "programmumgebung.h"
#include "sitzung.h"
#include "skriptmeldungen.h"
#include "stammdatenfenster.h"
#include "statuszeile.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

namespace testhilfe {

class Stammdatentest : public Grundumgebung {
public:
    explicit Stammdatentest(int demoUmfang = 0) {
        using namespace kalvento;
        installationAnlegen(QStringLiteral("test-kennwort"), QStringLiteral("admin"));
        if (demoUmfang > 0) {
            data::Database db = data::OpenDatabase();
            installation::DemodatenErzeugen(db, demoUmfang);
        }
        shell::StatuszeilenHinweisInstallieren();
        AktuellerAnwender = QStringLiteral("Tester");
        AufrufendesFormular.clear();
        masterdata::StammdatenFensterRegistrieren();
        bereich.resize(1200, 900);
        shell::SetzeMdiBereich(&bereich);
    }
    ~Stammdatentest() {
        bereich.closeAllSubWindows();
        qDeleteAll(bereich.subWindowList());
        kalvento::shell::SetzeMdiBereich(nullptr);
    }

    // Shows the main-window area so focus and key events reach the windows.
    bool anzeigen() {
        bereich.show();
        bereich.activateWindow();
        return QTest::qWaitForWindowActive(&bereich);
    }

    template <class Fenster>
    Fenster* oeffnen(const QString& name, const QString& modus = QString()) {
        auto* fenster = qobject_cast<Fenster*>(kalvento::shell::FensterOeffnen(name, modus));
        if (!fenster)
            qFatal("Fenster nicht geöffnet: %s", qPrintable(name));
        return fenster;
    }

    QMdiArea bereich;
};

inline int Anzahl(const QString& tabelleUndBedingung, const QVariantList& parameter = {}) {
    return Wert(QStringLiteral("SELECT COUNT(*) FROM ") + tabelleUndBedingung, parameter).toInt();
}

inline void Ausfuehren(const QString& sql, const QVariantList& parameter = {}) {
    using namespace kalvento::data;
    Database db = OpenDatabase();
    db.Execute(sql, parameter);
}

template <class T> T* Steuerelement(QWidget* fenster, const QString& name) {
    T* w = fenster->findChild<T*>(name);
    if (!w)
        qFatal("Steuerelement fehlt: %s", qPrintable(name));
    return w;
}

inline QPushButton* Knopf(QWidget* fenster, const QString& name) {
    return Steuerelement<QPushButton>(fenster, name);
}

inline QLineEdit* Zeile(QWidget* fenster, const QString& name) {
    return Steuerelement<QLineEdit>(fenster, name);
}

inline QComboBox* Liste(QWidget* fenster, const QString& name) {
    return Steuerelement<QComboBox>(fenster, name);
}

// Clicks a button the way a user does (it must be enabled to react).
inline void Klicken(QWidget* fenster, const QString& name) {
    QTest::mouseClick(Knopf(fenster, name), Qt::LeftButton);
}

// Chooses an entry of a list as the user does, so the list reports the choice.
inline void Waehlen(QComboBox* liste, const QString& eintrag) {
    const int index = liste->findText(eintrag);
    if (index < 0)
        qFatal("Eintrag fehlt: %s", qPrintable(eintrag));
    liste->setCurrentIndex(index);
    emit liste->activated(index);
}

} // namespace testhilfe

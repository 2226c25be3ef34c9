/*
 * Builds the exit dialog with two options, locking the program ("Abmelden") or ending it, and one
 * button whose caption follows the chosen option. A click on the button, and Return or Enter
 * pressed on either option, both lead to Beenden. Beenden reads the choice, closes the dialog and
 * then passes the choice to the main window. The option that ends the program starts checked and
 * takes the focus when the dialog shows.
 */
#include "frmbeenden.h"

#include "befehlsgrenze.h"
#include "frmmdi.h"
#include "sitzung.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kalvento::shell {

frmBeenden::frmBeenden(QWidget* parent) : Kindfenster(parent) {
    setWindowTitle(QStringLiteral("Programm beenden?"));
    setzeFesteGroesse(true);
    setzeEscSchliesst(true); // Esc: the program goes on
    BeendenBestaetigt = false;

    auto* rahmen = new QGroupBox(QStringLiteral("Was möchten Sie tun?"), this);
    optBeenden[0] = new QRadioButton(QStringLiteral("Abmelden"), rahmen);
    optBeenden[0]->setToolTip(QStringLiteral("Abmelden und Programm sperren"));
    optBeenden[1] = new QRadioButton(QStringLiteral("Programm beenden"), rahmen);
    optBeenden[1]->setToolTip(QStringLiteral("Beendet das Programm"));
    optBeenden[1]->setChecked(true);
    auto* optionen = new QVBoxLayout(rahmen);
    for (int i = 0; i < 2; ++i) {
        optBeenden[i]->setObjectName(QStringLiteral("optBeenden(%1)").arg(i));
        // Filtered so that Return or Enter on an option confirms at once (see eventFilter).
        optBeenden[i]->installEventFilter(this);
        optionen->addWidget(optBeenden[i]);
        // A switch toggles both options, so this runs twice; the caption depends only on option 0,
        // so both runs give the same text.
        connect(optBeenden[i], &QRadioButton::toggled, this, &frmBeenden::BeschriftungSetzen);
    }

    cmdBeenden = new QPushButton(QStringLiteral("&Beenden"), this);
    cmdBeenden->setObjectName(QStringLiteral("cmdBeenden"));
    cmdBeenden->setDefault(true);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdBeenden);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rahmen);
    layout->addLayout(knoepfe);
    BefehlVerbinden(cmdBeenden, &QPushButton::clicked, this, QStringLiteral("frmBeenden.Beenden"),
                    [this] { Beenden(); });
    setFocusProxy(optBeenden[1]); // the chosen option has the focus, Enter confirms it
}

void frmBeenden::BeschriftungSetzen() {
    cmdBeenden->setText(optBeenden[0]->isChecked() ? QStringLiteral("&Abmelden")
                                                   : QStringLiteral("&Beenden"));
}

void frmBeenden::showEvent(QShowEvent* ereignis) {
    Kindfenster::showEvent(ereignis);
    // The child-window frame, when it activates, focuses the window's remembered focus
    // widget, else the first control ("Abmelden"); so remember the chosen option here.
    (optBeenden[0]->isChecked() ? optBeenden[0] : optBeenden[1])->setFocus();
}

// Swallows only Return and Enter pressed on one of the two options and runs Beenden; other keys,
// other events and other objects go to the base filter.
bool frmBeenden::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (ereignis->type() == QEvent::KeyPress &&
        (objekt == optBeenden[0] || objekt == optBeenden[1])) {
        const int taste = static_cast<QKeyEvent*>(ereignis)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            Beenden();
            return true;
        }
    }
    return Kindfenster::eventFilter(objekt, ereignis);
}

// The choice is read before close(). The QPointer turns null if the main window is destroyed
// meanwhile, and then neither lock nor exit is called.
void frmBeenden::Beenden() {
    const bool abmelden = optBeenden[0]->isChecked();
    QPointer<frmMDI> hauptfenster = Hauptfenster();
    close();
    if (!hauptfenster)
        return;
    if (abmelden)
        hauptfenster->ProgrammSperren();
    else
        hauptfenster->ProgrammBeenden();
}

} // namespace kalvento::shell

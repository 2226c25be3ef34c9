/*
 * Shows a modal lock dialog that can be left only by typing the logged-in user's name and
 * password. The constructor prefills the user name from AktuellerAnwender and wires the unlock
 * button through the command boundary. Entsperren compares both fields with AktuellerAnwender and
 * AktuellesKennwort and sets m_entsperrt before accepting. reject and closeEvent check that flag,
 * so Escape and any close request do nothing until unlocking succeeded.
 */
#include "frmprogrammsperren.h"

#include "befehlsgrenze.h"
#include "frmmdi.h"
#include "kindfenster.h"
#include "meldungsdienst.h"
#include "sitzung.h"
#include "tabreihenfolge.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace kalvento::shell {

frmProgrammSperren::frmProgrammSperren(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmProgrammSperren"));
    setWindowTitle(QStringLiteral("Programm gesperrt"));
    setModal(true);

    auto* schloss = new QLabel(this);
    schloss->setPixmap(ProgrammSymbol().pixmap(48, 48));
    auto* text = new QLabel(
        QStringLiteral("Velmar Kalvento 2010 Professional wurde vom Anwender exklusiv gesperrt "
                       "und kann nur durch den Anwender selbst, oder dem Systemadministrator "
                       "wieder entsperrt werden. Um das Programm wieder zu entsperren, geben Sie "
                       "bitte das Kennwort ein."),
        this);
    text->setObjectName(QStringLiteral("lblText"));
    text->setWordWrap(true);
    // At least about 55 average characters wide, so the wrapped text does not shrink to a narrow
    // column.
    text->setMinimumWidth(text->fontMetrics().averageCharWidth() * 55);
    QPalette blau = text->palette();
    blau.setColor(QPalette::WindowText, QColor(0, 0, 192));
    text->setPalette(blau);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(schloss, 0, Qt::AlignTop);
    kopf->addSpacing(8);
    kopf->addWidget(text, 1);

    // Prefilled but editable; Entsperren still requires it to equal AktuellerAnwender.
    txtUsername = new QLineEdit(AktuellerAnwender, this);
    txtUsername->setObjectName(QStringLiteral("txtUsername"));
    txtPasswort = new QLineEdit(this);
    txtPasswort->setObjectName(QStringLiteral("txtPasswort"));
    txtPasswort->setEchoMode(QLineEdit::Password);
    auto* formular = new QFormLayout;
    formular->addRow(QStringLiteral("Benutzername:"), txtUsername);
    formular->addRow(QStringLiteral("Kennwort:"), txtPasswort);

    cmdEntsperren = new QPushButton(QStringLiteral("&Entsperren"), this);
    cmdEntsperren->setObjectName(QStringLiteral("cmdEntsperren"));
    cmdEntsperren->setDefault(true);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdEntsperren);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(kopf);
    layout->addSpacing(6);
    layout->addLayout(formular);
    layout->addLayout(knoepfe);
    // A fixed size constraint sizes the dialog to its layout and stops resizing.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    BefehlVerbinden(cmdEntsperren, &QPushButton::clicked, this,
                    QStringLiteral("frmProgrammSperren.Entsperren"), [this] { Entsperren(); });
    // Enter in the password field presses "Entsperren", the default button, once.
}

void frmProgrammSperren::showEvent(QShowEvent* ereignis) {
    // Tab order and centring need the laid-out dialog, so they run after the base show; the
    // password field then gets the focus for direct typing.
    QDialog::showEvent(ereignis);
    TabreihenfolgeNachLayout(this);
    FormZentrieren(this);
    txtPasswort->setFocus();
}

void frmProgrammSperren::Entsperren() {
    // Both comparisons are exact and case-sensitive; a user name typed with different
    // capitalisation fails.
    if (txtUsername->text() == AktuellerAnwender && txtPasswort->text() == AktuellesKennwort) {
        // Set before accept, so any reject or close that follows passes through.
        m_entsperrt = true;
        accept();
        return;
    }
    // On a wrong entry the user name is kept and the password is selected, so the next typing
    // replaces it.
    Meldung(QStringLiteral("Benutzername und Kennwort ungültig!"), Symbol::Fehler);
    txtPasswort->setFocus();
    txtPasswort->selectAll();
}

void frmProgrammSperren::reject() {
    // Escape arrives here; while locked it is ignored.
    if (m_entsperrt)
        QDialog::reject();
}

void frmProgrammSperren::closeEvent(QCloseEvent* ereignis) {
    // Close requests, such as from the keyboard or the window manager, are ignored while locked.
    if (m_entsperrt)
        QDialog::closeEvent(ereignis);
    else
        ereignis->ignore();
}

} // namespace kalvento::shell

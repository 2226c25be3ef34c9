/*
 * Provides the function drop-down and the "&Ausführen" button shared by record windows. Windows
 * register a callback per entry text with aktion and choose the offered entries with
 * setzeFunktionen; index 0 is always the placeholder entry, which maps to an empty function name.
 * A click runs ausfuehren inside BefehlAusfuehren, which calls the callback for the current entry
 * and, when one ran, emits ausgefuehrt.
 */
#include "funktionsauswahl.h"

#include "befehlsgrenze.h"
#include "eingabefelder.h"
#include "kindfenster.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

namespace kalvento::shell {

Funktionsauswahl::Funktionsauswahl(QWidget* parent, const QString& ersterEintrag)
    : QWidget(parent), m_ersterEintrag(ersterEintrag) {
    KeineEingabefelder(this); // choosing a function changes no record
    auto* rahmen = new QGroupBox(QStringLiteral("Funktion"), this);
    m_liste = new QComboBox(rahmen);
    m_liste->setObjectName(QStringLiteral("cmbFunktion"));
    m_liste->setToolTip(QStringLiteral("Bitte wählen Sie eine Funktion aus"));
    m_liste->setMinimumContentsLength(18);
    m_knopf = new QPushButton(QStringLiteral("&Ausführen"), rahmen);
    m_knopf->setObjectName(QStringLiteral("cmdAusfuehren"));

    auto* innen = new QHBoxLayout(rahmen);
    innen->addWidget(m_liste, 1);
    innen->addWidget(m_knopf);
    auto* aussen = new QHBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->addWidget(rahmen);

    // Starts with only the placeholder, so the button finds no action until a window offers
    // entries.
    setzeFunktionen({});
    // Also fires for the clear and setCurrentIndex calls inside setzeFunktionen, keeping the
    // button state current.
    connect(m_liste, &QComboBox::currentIndexChanged, this, [this] { knopfAbgleichen(); });
    // The chosen function runs through the error boundary, logged as "frmX.Bearbeiten".
    connect(m_knopf, &QPushButton::clicked, this, [this] {
        QString name = Befehlsname(m_knopf);
        // Example: Befehlsname gives "frmNummerkreise.cmdAusfuehren"; chopping the button's name
        // leaves "frmNummerkreise.", and the entry "Bearbeiten" is appended. Without a Kindfenster
        // ancestor only the entry text remains.
        name.chop(m_knopf->objectName().size());
        BefehlAusfuehren(name + aktuelleFunktion(), [this] { ausfuehren(); });
    });
}

void Funktionsauswahl::setzeFunktionen(const QStringList& eintraege) {
    m_liste->clear();
    // Re-added first so the placeholder stays at index 0 after every refill.
    m_liste->addItem(m_ersterEintrag);
    m_liste->addItems(eintraege);
    m_liste->setCurrentIndex(0);
}

void Funktionsauswahl::knopfNurMitFunktion(bool nurMitFunktion) {
    m_nurMitFunktion = nurMitFunktion;
    knopfAbgleichen();
}

void Funktionsauswahl::knopfAbgleichen() {
    // With m_nurMitFunktion off the button is always enabled; on, the placeholder at index 0
    // disables it.
    m_knopf->setEnabled(!m_nurMitFunktion || m_liste->currentIndex() > 0);
}

void Funktionsauswahl::aktion(const QString& eintrag, std::function<void()> handlung) {
    // A second registration for the same text replaces the earlier handler.
    m_aktionen.insert(eintrag, std::move(handlung));
}

QString Funktionsauswahl::aktuelleFunktion() const {
    return m_liste->currentIndex() > 0 ? m_liste->currentText() : QString();
}

void Funktionsauswahl::waehlen(const QString& eintrag) {
    const int index = m_liste->findText(eintrag);
    // An unknown text leaves the selection unchanged.
    if (index >= 0)
        m_liste->setCurrentIndex(index);
}

void Funktionsauswahl::ausfuehren() {
    const auto handlung = m_aktionen.constFind(aktuelleFunktion());
    // The placeholder gives an empty key; a missing or empty handler runs nothing, and the signal
    // is emitted only when a handler ran.
    if (handlung != m_aktionen.constEnd() && *handlung) {
        (*handlung)();
        emit ausgefuehrt();
    }
}

} // namespace kalvento::shell

/*
 * Drives one button through a resting step and an active step. Each click runs through the error
 * boundary to klicken, which asks beimStarten or beimBeenden before umschalten swaps the caption.
 * Entering the active step saves each other widget's enabled state and disables it; leaving
 * restores exactly those saved states.
 */
#include "zweischrittbefehl.h"

#include "befehlsgrenze.h"
#include "kindfenster.h"

#include <QAbstractButton>
#include <QWidget>

namespace kalvento::shell {

ZweiSchrittBefehl::ZweiSchrittBefehl(QAbstractButton* knopf, QString ruheText, QString aktivText,
                                     QList<QWidget*> andere, QObject* parent)
    : QObject(parent), m_knopf(knopf), m_ruheText(std::move(ruheText)),
      m_aktivText(std::move(aktivText)), m_andere(std::move(andere)) {
    m_knopf->setText(m_ruheText);
    m_knopf->setProperty("Zweitbeschriftung", m_aktivText); // its access key counts too
    // Each step runs through the error boundary: a failure shows its message and the
    // command stays in the step it was in.
    connect(m_knopf, &QAbstractButton::clicked, this,
            [this] { BefehlAusfuehren(Befehlsname(m_knopf), [this] { klicken(); }); });
}

void ZweiSchrittBefehl::klicken() {
    if (!m_aktiv) {
        if (!beimStarten || beimStarten())
            umschalten(true);
    } else if (!beimBeenden || beimBeenden()) {
        umschalten(false);
    }
}

void ZweiSchrittBefehl::abbrechen() {
    if (m_aktiv)
        umschalten(false);
}

void ZweiSchrittBefehl::umschalten(bool aktiv) {
    m_aktiv = aktiv;
    m_knopf->setText(aktiv ? m_aktivText : m_ruheText);
    if (aktiv) {
        m_vorher.clear();
        for (QWidget* w : m_andere) {
            if (!w || w == m_knopf)
                continue;
            // The button itself and null entries are never disabled. QPointer lets a widget
            // destroyed in the meantime be skipped when the states are restored.
            m_vorher.append({w, w->isEnabled()});
            w->setEnabled(false);
        }
    } else {
        for (const auto& [w, warAktiv] : m_vorher) {
            if (w)
                w->setEnabled(warAktiv);
        }
        m_vorher.clear();
    }
    if (beimUmschalten)
        beimUmschalten(aktiv);
}

} // namespace kalvento::shell

#pragma once
// A command that works in two steps on one button: "Hinzufügen" → "Speichern",
// "Bearbeiten" → "Fertigstellen". While the second step is open the other commands are
// disabled; when it ends they get back the enabled state they had.
//
//     m_hinzufuegen = new ZweiSchrittBefehl(cmdHinzufuegen, "&Hinzufügen", "&Speichern",
//                                          {cmdLoeschen, cmdBearbeiten, m_navigation}, this);
//     m_hinzufuegen->beimStarten = [this] { FelderLeeren(); return true; };
//     m_hinzufuegen->beimBeenden = [this] { return Speichern(); }; // false: stay in step 2
//
// A click starts the first step or ends the second. abbrechen() leaves the second step
// without calling beimBeenden (e.g. when the window closes or the user cancels).

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QAbstractButton;
class QWidget;

namespace kalvento::shell {

class ZweiSchrittBefehl : public QObject {
    Q_OBJECT
public:
    ZweiSchrittBefehl(QAbstractButton* knopf, QString ruheText, QString aktivText,
                      QList<QWidget*> andere, QObject* parent = nullptr);

    std::function<bool()> beimStarten;        // false: the command does not start
    std::function<bool()> beimBeenden;        // false: the second step stays open
    std::function<void(bool)> beimUmschalten; // after the step opened (true) or ended

    bool aktiv() const { return m_aktiv; }
    void klicken(); // what a click on the button does
    void abbrechen();
    void setzeAndere(QList<QWidget*> andere) { m_andere = std::move(andere); }
    QAbstractButton* knopf() const { return m_knopf; }

private:
    void umschalten(bool aktiv);
    QAbstractButton* m_knopf;
    QString m_ruheText;
    QString m_aktivText;
    QList<QWidget*> m_andere;
    QList<QPair<QPointer<QWidget>, bool>> m_vorher; // enabled state before the second step
    bool m_aktiv = false;
};

} // namespace kalvento::shell

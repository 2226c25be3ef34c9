-- Initial rows of a new installation. The first user "Administrator" is written by the
-- installation tool itself, because its password is given when the tool runs.

-- Number ranges; Wert is the last number given out. The VAT rates and the sector below use
-- the first numbers of their ranges.
INSERT INTO NummernKreise (Schluessel, Bezeichnung, Wert) VALUES ('Arb', 'Arbeitsberichte', 0);
INSERT INTO NummernKreise (Schluessel, Bezeichnung, Wert) VALUES ('ReAus', 'Ausgangsrechnungen und Gutschriften', 0);
INSERT INTO NummernKreise (Schluessel, Bezeichnung, Wert) VALUES ('ReEin', 'Eingangsrechnungen (Buchungsjournal)', 0);
INSERT INTO NummernKreise (Schluessel, Bezeichnung, Wert) VALUES ('term', 'Termine', 0);
INSERT INTO NummernKreise (Schluessel, Bezeichnung, Wert) VALUES ('Sof', 'Software', 0);
INSERT INTO NummernKreise (Schluessel, Bezeichnung, Wert) VALUES ('Prj', 'Projekte', 0);
INSERT INTO NummernKreise (Schluessel, Bezeichnung, Wert) VALUES ('MwSt', 'Mehrwertsteuersätze', 4);
INSERT INTO NummernKreise (Schluessel, Bezeichnung, Wert) VALUES ('Branche', 'Branchen', 1);

-- The tables that live in a shared server database when workstations are linked.
INSERT INTO STAMMDATEN (Tabelle) VALUES ('Anwender');
INSERT INTO STAMMDATEN (Tabelle) VALUES ('AnwenderLogin');
INSERT INTO STAMMDATEN (Tabelle) VALUES ('Logbuch');
INSERT INTO STAMMDATEN (Tabelle) VALUES ('NummernKreise');
INSERT INTO STAMMDATEN (Tabelle) VALUES ('Adressen');
INSERT INTO STAMMDATEN (Tabelle) VALUES ('Kunden');
INSERT INTO STAMMDATEN (Tabelle) VALUES ('Anreden');
INSERT INTO STAMMDATEN (Tabelle) VALUES ('Schulklassen');
INSERT INTO STAMMDATEN (Tabelle) VALUES ('Branchen');
INSERT INTO STAMMDATEN (Tabelle) VALUES ('PLZ');
INSERT INTO STAMMDATEN (Tabelle) VALUES ('BLZ');
INSERT INTO STAMMDATEN (Tabelle) VALUES ('MwSt');
INSERT INTO STAMMDATEN (Tabelle) VALUES ('Erloeskonten');
INSERT INTO STAMMDATEN (Tabelle) VALUES ('Zahlungsbedingungen');
INSERT INTO STAMMDATEN (Tabelle) VALUES ('Kopftexte');
INSERT INTO STAMMDATEN (Tabelle) VALUES ('Fusstexte');
INSERT INTO STAMMDATEN (Tabelle) VALUES ('Arbeitskopf');
INSERT INTO STAMMDATEN (Tabelle) VALUES ('ArbeitsPositionen');
INSERT INTO STAMMDATEN (Tabelle) VALUES ('ArbeitsFahrkosten');
INSERT INTO STAMMDATEN (Tabelle) VALUES ('RechnungsKopf');
INSERT INTO STAMMDATEN (Tabelle) VALUES ('RechnungsPositionen');
INSERT INTO STAMMDATEN (Tabelle) VALUES ('Fahrkosten');
INSERT INTO STAMMDATEN (Tabelle) VALUES ('Mahnstufen');
INSERT INTO STAMMDATEN (Tabelle) VALUES ('Mahnvorschlag');
INSERT INTO STAMMDATEN (Tabelle) VALUES ('RechnungsProtokoll');
INSERT INTO STAMMDATEN (Tabelle) VALUES ('Buchungsjournal');
INSERT INTO STAMMDATEN (Tabelle) VALUES ('Umsatz');
INSERT INTO STAMMDATEN (Tabelle) VALUES ('UmsatzUebernahme');
INSERT INTO STAMMDATEN (Tabelle) VALUES ('UmsatzHerkunft');
INSERT INTO STAMMDATEN (Tabelle) VALUES ('EingangsrechnungDatei');
INSERT INTO STAMMDATEN (Tabelle) VALUES ('Termine');
INSERT INTO STAMMDATEN (Tabelle) VALUES ('SoftwareKopf');
INSERT INTO STAMMDATEN (Tabelle) VALUES ('Softwarepositionen');
INSERT INTO STAMMDATEN (Tabelle) VALUES ('ProjektKopf');
INSERT INTO STAMMDATEN (Tabelle) VALUES ('Projektpositionen');

-- The three dunning levels: title, days the level lasts, fee, days of grace, letter texts.
INSERT INTO Mahnstufen (MahnstufenID, Bezeichnung, Mahntage, Mahngebuehr, Nachfrist, Kopftext, Fusstext, Anwender)
VALUES (1, 'Zahlungserinnerung', 14, 0.0, 7,
        'Sehr geehrte Damen und Herren, sicherlich ist es Ihrer Aufmerksamkeit entgangen, dass die unten genannte Rechnung noch offen ist. Wir bitten Sie, den Betrag innerhalb der angegebenen Nachfrist zu überweisen.',
        'Sollten Sie die Zahlung bereits veranlasst haben, betrachten Sie dieses Schreiben bitte als gegenstandslos. Mit freundlichen Grüßen',
        'Administrator');
INSERT INTO Mahnstufen (MahnstufenID, Bezeichnung, Mahntage, Mahngebuehr, Nachfrist, Kopftext, Fusstext, Anwender)
VALUES (2, '1. Mahnung', 14, 5.0, 7,
        'Sehr geehrte Damen und Herren, leider konnten wir zu der unten genannten Rechnung trotz unserer Zahlungserinnerung noch keinen Zahlungseingang feststellen. Bitte überweisen Sie den offenen Betrag zuzüglich der Mahngebühr innerhalb der angegebenen Nachfrist.',
        'Sollten Sie die Zahlung bereits veranlasst haben, betrachten Sie dieses Schreiben bitte als gegenstandslos. Mit freundlichen Grüßen',
        'Administrator');
INSERT INTO Mahnstufen (MahnstufenID, Bezeichnung, Mahntage, Mahngebuehr, Nachfrist, Kopftext, Fusstext, Anwender)
VALUES (3, 'Letzte Mahnung', 10, 10.0, 5,
        'Sehr geehrte Damen und Herren, die unten genannte Rechnung ist trotz Zahlungserinnerung und Mahnung weiterhin unbezahlt. Wir fordern Sie letztmalig auf, den offenen Betrag zuzüglich der Mahngebühr innerhalb der angegebenen Nachfrist zu begleichen.',
        'Nach Ablauf der Nachfrist übergeben wir die Forderung ohne weitere Ankündigung einem Inkassounternehmen. Mit freundlichen Grüßen',
        'Administrator');

INSERT INTO Anreden (AnredeID, Anrede) VALUES (1, 'Herr');
INSERT INTO Anreden (AnredeID, Anrede) VALUES (2, 'Frau');
INSERT INTO Anreden (AnredeID, Anrede) VALUES (3, 'Firma');

-- VAT rates in the order the lists show them; the range "MwSt" stands at 4.
INSERT INTO MwSt (MwStID, MwSt, Anwender) VALUES (1, 19.0, 'Administrator');
INSERT INTO MwSt (MwStID, MwSt, Anwender) VALUES (2, 7.0, 'Administrator');
INSERT INTO MwSt (MwStID, MwSt, Anwender) VALUES (3, 16.0, 'Administrator');
INSERT INTO MwSt (MwStID, MwSt, Anwender) VALUES (4, 0.0, 'Administrator');

INSERT INTO Zahlungsbedingungen (ZahlungsbedingungID, Zahlungsbedingung, Skontotage, Skonto1, Skonto2, Bemerkung, Anwender)
VALUES (1, 'Sofort ohne Abzug', 0, 0.0, 0.0, '', 'Administrator');
INSERT INTO Zahlungsbedingungen (ZahlungsbedingungID, Zahlungsbedingung, Skontotage, Skonto1, Skonto2, Bemerkung, Anwender)
VALUES (2, '14 Tage netto', 14, 0.0, 0.0, '', 'Administrator');
INSERT INTO Zahlungsbedingungen (ZahlungsbedingungID, Zahlungsbedingung, Skontotage, Skonto1, Skonto2, Bemerkung, Anwender)
VALUES (3, '8 Tage 2 % Skonto, 30 Tage netto', 8, 2.0, 0.0, '', 'Administrator');
INSERT INTO Zahlungsbedingungen (ZahlungsbedingungID, Zahlungsbedingung, Skontotage, Skonto1, Skonto2, Bemerkung, Anwender)
VALUES (4, '30 Tage netto', 30, 0.0, 0.0, '', 'Administrator');

-- Revenue accounts. The bank takeover of the journal books to ID 3.
INSERT INTO Erloeskonten (ErloeskontoID, Erloeskonto, Bemerkung, Anwender) VALUES (1, 8400, 'Erlöse 19 % USt', 'Administrator');
INSERT INTO Erloeskonten (ErloeskontoID, Erloeskonto, Bemerkung, Anwender) VALUES (2, 8300, 'Erlöse 7 % USt', 'Administrator');
INSERT INTO Erloeskonten (ErloeskontoID, Erloeskonto, Bemerkung, Anwender) VALUES (3, 1200, 'Bank (Übernahme der Bankumsätze)', 'Administrator');

INSERT INTO Branchen (BranchenID, Bezeichnung, Anwender) VALUES (1, 'Softwareentwicklung und IT-Dienstleistungen', 'Administrator');

-- The company's own record (made-up demo company).
INSERT INTO Adressen (Anrede, Name, Strasse, Ortsteil, plz, Ort, Postfach, Region, Telefon, Telefax,
                      EMail, Internet, Bank, Blz, Konto, UStNr, logo, Bemerkungen, BranchenID,
                      Steuernummer, IBAN, BIC, Ansprechpartner, ElektronischeAdresse)
VALUES ('Firma', 'Brennwald Software GmbH', 'Am Mühlbach 12', 'Unterdorf', '34567', 'Lindenfeld',
        'Postfach 1120', 'Nordhessen', '05671 4711-0', '05671 4711-99', 'info@brennwald-software.example',
        'http://www.brennwald-software.example', 'Sparkasse Lindenfeld', '52051373', '1000234567',
        'DE812345678', '', 'Beispielfirma der Erstinstallation', 1,
        '026/123/45678', 'DE30520513731000234567', 'HELADEF1LIN', 'Jana Brennwald',
        'rechnung@brennwald-software.example');

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>Orlith</name>
    <message>
        <source>&amp;New	Ctrl+N</source>
        <translation>&amp;Neu	Strg+N</translation>
    </message>
    <message>
        <source>Create a new document
New</source>
        <translation>Erstellt ein neues Dokument
Neu</translation>
    </message>
    <message>
        <source>&amp;Open...	Ctrl+O</source>
        <translation>Ö&amp;ffnen...	Strg+O</translation>
    </message>
    <message>
        <source>Open an existing document
Open</source>
        <translation>Öffnet ein vorhandenes Dokument
Öffnen</translation>
    </message>
    <message>
        <source>&amp;Save	Ctrl+S</source>
        <translation>&amp;Speichern	Strg+S</translation>
    </message>
    <message>
        <source>Save the active document
Save</source>
        <translation>Speichert das aktive Dokument
Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As...	Ctrl+Shift+S</source>
        <translation>Speichern &amp;unter...	Strg+Umschalt+S</translation>
    </message>
    <message>
        <source>Save the active document with a new name
Save As</source>
        <translation>Speichert das aktive Dokument unter einem neuen Namen
Speichern unter</translation>
    </message>
    <message>
        <source>&amp;Print...	Ctrl+P</source>
        <translation>&amp;Drucken...	Strg+P</translation>
    </message>
    <message>
        <source>Print the active document
Print</source>
        <translation>Druckt das aktive Dokument
Drucken</translation>
    </message>
    <message>
        <source>Print Pre&amp;view...</source>
        <translation>Druck&amp;vorschau...</translation>
    </message>
    <message>
        <source>Display full pages
Print Preview</source>
        <translation>Zeigt ganze Seiten an
Druckvorschau</translation>
    </message>
    <message>
        <source>P&amp;rint Setup...</source>
        <translation>Drucker&amp;einrichtung...</translation>
    </message>
    <message>
        <source>Change the printer and printing options
Print Setup</source>
        <translation>Ändert den Drucker und die Druckoptionen
Druckereinrichtung</translation>
    </message>
    <message>
        <source>Sen&amp;d...</source>
        <translation>Ve&amp;rsenden...</translation>
    </message>
    <message>
        <source>Send the selected outline items through electronic mail
Send</source>
        <translation>Versendet die markierten Gliederungselemente per E-Mail
Versenden</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>E&amp;xportieren...</translation>
    </message>
    <message>
        <source>Save the selected outline items in a text file</source>
        <translation>Speichert die markierten Gliederungselemente in einer Textdatei</translation>
    </message>
    <message>
        <source>Recent File</source>
        <translation>Zuletzt geöffnete Datei</translation>
    </message>
    <message>
        <source>Open this document</source>
        <translation>Öffnet dieses Dokument</translation>
    </message>
    <message>
        <source>E&amp;xit	Ctrl+Q</source>
        <translation>&amp;Beenden	Strg+Q</translation>
    </message>
    <message>
        <source>Quit the application; prompts to save documents
Exit</source>
        <translation>Beendet das Programm und fragt, ob Dokumente gespeichert werden sollen
Beenden</translation>
    </message>
    <message>
        <source>&amp;Undo %s	Ctrl+Z</source>
        <translation>&amp;Rückgängig: %s	Strg+Z</translation>
    </message>
    <message>
        <source>Undo the last change to the outline
Undo outline change</source>
        <translation>Macht die letzte Änderung an der Gliederung rückgängig
Gliederungsänderung rückgängig machen</translation>
    </message>
    <message>
        <source>&amp;Redo %s	Ctrl+Y</source>
        <translation>&amp;Wiederherstellen: %s	Strg+Y</translation>
    </message>
    <message>
        <source>Redo the outline change last undone
Redo outline change</source>
        <translation>Stellt die zuletzt rückgängig gemachte Gliederungsänderung wieder her
Gliederungsänderung wiederherstellen</translation>
    </message>
    <message>
        <source>Add &amp;Above...	Alt+Shift+Insert</source>
        <translation>&amp;Oberhalb hinzufügen...	Alt+Umschalt+Einfg</translation>
    </message>
    <message>
        <source>Add new outline item above selected item
Add above selected outline item</source>
        <translation>Fügt oberhalb des markierten Elements ein neues Gliederungselement hinzu
Oberhalb des markierten Gliederungselements hinzufügen</translation>
    </message>
    <message>
        <source>Add &amp;Below...	Alt+Insert</source>
        <translation>&amp;Unterhalb hinzufügen...	Alt+Einfg</translation>
    </message>
    <message>
        <source>Add new outline item below selected item
Add below selected outline item</source>
        <translation>Fügt unterhalb des markierten Elements ein neues Gliederungselement hinzu
Unterhalb des markierten Gliederungselements hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Indent	Alt+Right Arrow</source>
        <translation>&amp;Einrücken	Alt+Pfeil rechts</translation>
    </message>
    <message>
        <source>Indent selected outline items
Indent selected outline items</source>
        <translation>Rückt die markierten Gliederungselemente ein
Markierte Gliederungselemente einrücken</translation>
    </message>
    <message>
        <source>&amp;Un-indent	Alt+Left Arrow</source>
        <translation>&amp;Ausrücken	Alt+Pfeil links</translation>
    </message>
    <message>
        <source>Un-indent selected outline items
Un-indent selected outline items</source>
        <translation>Rückt die markierten Gliederungselemente aus
Markierte Gliederungselemente ausrücken</translation>
    </message>
    <message>
        <source>&amp;Move Item Up	Alt+Shift+Up Arrow</source>
        <translation>Element nach o&amp;ben	Alt+Umschalt+Pfeil oben</translation>
    </message>
    <message>
        <source>Move selected outline items above the previous item at their level
Move outline items up</source>
        <translation>Verschiebt die markierten Gliederungselemente über das vorige Element ihrer Ebene
Gliederungselemente nach oben</translation>
    </message>
    <message>
        <source>Move Item Do&amp;wn	Alt+Shift+Down Arrow</source>
        <translation>Element nach u&amp;nten	Alt+Umschalt+Pfeil unten</translation>
    </message>
    <message>
        <source>Move selected outline items below the next item at their level
Move outline items down</source>
        <translation>Verschiebt die markierten Gliederungselemente unter das nächste Element ihrer Ebene
Gliederungselemente nach unten</translation>
    </message>
    <message>
        <source>&amp;Expand	Alt+Up Arrow</source>
        <translation>Auf&amp;klappen	Alt+Pfeil oben</translation>
    </message>
    <message>
        <source>Open selected outline item and show subordinate items (double-clicking listbox item works too)</source>
        <translation>Klappt das markierte Gliederungselement auf und zeigt seine untergeordneten Elemente (auch durch Doppelklick auf das Element)</translation>
    </message>
    <message>
        <source>E&amp;xpand All</source>
        <translation>A&amp;lle aufklappen</translation>
    </message>
    <message>
        <source>Open all outline items and show their subordinate items</source>
        <translation>Klappt alle Gliederungselemente auf und zeigt ihre untergeordneten Elemente</translation>
    </message>
    <message>
        <source>&amp;Collapse	Alt+Down Arrow</source>
        <translation>&amp;Zuklappen	Alt+Pfeil unten</translation>
    </message>
    <message>
        <source>Close selected outline item and hide subordinate items (double-clicking listbox item works too)</source>
        <translation>Klappt das markierte Gliederungselement zu und blendet seine untergeordneten Elemente aus (auch durch Doppelklick auf das Element)</translation>
    </message>
    <message>
        <source>C&amp;ollapse All</source>
        <translation>Alle zukla&amp;ppen</translation>
    </message>
    <message>
        <source>Close all outline items and hide their subordinate items</source>
        <translation>Klappt alle Gliederungselemente zu und blendet ihre untergeordneten Elemente aus</translation>
    </message>
    <message>
        <source>Chan&amp;ge Title...	F2</source>
        <translation>&amp;Titel ändern...	F2</translation>
    </message>
    <message>
        <source>Change title of selected outline item
Change title of selected outline item</source>
        <translation>Ändert den Titel des markierten Gliederungselements
Titel des markierten Gliederungselements ändern</translation>
    </message>
    <message>
        <source>Cu&amp;t Items</source>
        <translation>Elemente ausschnei&amp;den</translation>
    </message>
    <message>
        <source>Delete selected outline items, but allow subsequent pasting
Cut outline items</source>
        <translation>Entfernt die markierten Gliederungselemente, sodass sie danach eingefügt werden können
Gliederungselemente ausschneiden</translation>
    </message>
    <message>
        <source>Cop&amp;y Items</source>
        <translation>Elemente kop&amp;ieren</translation>
    </message>
    <message>
        <source>Copy selected outline items for subsequent pasting
Copy outline items</source>
        <translation>Kopiert die markierten Gliederungselemente, sodass sie danach eingefügt werden können
Gliederungselemente kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste Items</source>
        <translation>Elemente einfü&amp;gen</translation>
    </message>
    <message>
        <source>Insert previously-cut outline items in new position
Paste outline items</source>
        <translation>Fügt zuvor ausgeschnittene Gliederungselemente an der neuen Stelle ein
Gliederungselemente einfügen</translation>
    </message>
    <message>
        <source>&amp;Delete Items...	Alt+Delete</source>
        <translation>Elemente lös&amp;chen...	Alt+Entf</translation>
    </message>
    <message>
        <source>Delete selected outline items
Delete selected outline items</source>
        <translation>Löscht die markierten Gliederungselemente
Markierte Gliederungselemente löschen</translation>
    </message>
    <message>
        <source>&amp;Sort All Items</source>
        <translation>Alle Elemente &amp;sortieren</translation>
    </message>
    <message>
        <source>Sort all outline items in alphabetical order
Sort all outline items</source>
        <translation>Sortiert alle Gliederungselemente alphabetisch
Alle Gliederungselemente sortieren</translation>
    </message>
    <message>
        <source>Set Fo&amp;nt...</source>
        <translation>Sc&amp;hriftart...</translation>
    </message>
    <message>
        <source>Select a new font for the outline window</source>
        <translation>Wählt eine neue Schriftart für das Gliederungsfenster</translation>
    </message>
    <message>
        <source>&amp;Undo	Ctrl+Z</source>
        <translation>&amp;Rückgängig	Strg+Z</translation>
    </message>
    <message>
        <source>Undo the last action
Undo</source>
        <translation>Macht die letzte Aktion rückgängig
Rückgängig</translation>
    </message>
    <message>
        <source>Cu&amp;t	Ctrl+X</source>
        <translation>&amp;Ausschneiden	Strg+X</translation>
    </message>
    <message>
        <source>Cut selected text and put it on the Clipboard
Cut text</source>
        <translation>Schneidet den markierten Text aus und legt ihn in die Zwischenablage
Text ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy	Ctrl+C</source>
        <translation>&amp;Kopieren	Strg+C</translation>
    </message>
    <message>
        <source>Copy selected text and put it on the Clipboard
Copy text</source>
        <translation>Kopiert den markierten Text in die Zwischenablage
Text kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste	Ctrl+V</source>
        <translation>&amp;Einfügen	Strg+V</translation>
    </message>
    <message>
        <source>Insert Clipboard contents into current text position
Paste text</source>
        <translation>Fügt den Inhalt der Zwischenablage an der aktuellen Textposition ein
Text einfügen</translation>
    </message>
    <message>
        <source>&amp;Select All	Ctrl+A</source>
        <translation>Alles &amp;markieren	Strg+A</translation>
    </message>
    <message>
        <source>Select all text
Select all text</source>
        <translation>Markiert den ganzen Text
Ganzen Text markieren</translation>
    </message>
    <message>
        <source>&amp;Find...	Ctrl+F</source>
        <translation>&amp;Suchen...	Strg+F</translation>
    </message>
    <message>
        <source>Find the specified text</source>
        <translation>Sucht nach dem angegebenen Text</translation>
    </message>
    <message>
        <source>&amp;Replace...	Ctrl+R</source>
        <translation>Erse&amp;tzen...	Strg+R</translation>
    </message>
    <message>
        <source>Replace the specified text with different text</source>
        <translation>Ersetzt den angegebenen Text durch einen anderen</translation>
    </message>
    <message>
        <source>Insert &amp;Date</source>
        <translation>&amp;Datum einfügen</translation>
    </message>
    <message>
        <source>Insert date at cursor position
Insert date at cursor position</source>
        <translation>Fügt das Datum an der Cursorposition ein
Datum an der Cursorposition einfügen</translation>
    </message>
    <message>
        <source>&amp;Insert Time</source>
        <translation>&amp;Uhrzeit einfügen</translation>
    </message>
    <message>
        <source>Insert time at cursor position
Insert time at cursor position</source>
        <translation>Fügt die Uhrzeit an der Cursorposition ein
Uhrzeit an der Cursorposition einfügen</translation>
    </message>
    <message>
        <source>Insert Date &amp;and Time	F3</source>
        <translation>Datum u&amp;nd Uhrzeit einfügen	F3</translation>
    </message>
    <message>
        <source>Insert date and time at cursor position
Insert date and time at cursor position</source>
        <translation>Fügt Datum und Uhrzeit an der Cursorposition ein
Datum und Uhrzeit an der Cursorposition einfügen</translation>
    </message>
    <message>
        <source>Insert Text Fi&amp;le...</source>
        <translation>Te&amp;xtdatei einfügen...</translation>
    </message>
    <message>
        <source>Insert text file at cursor position</source>
        <translation>Fügt eine Textdatei an der Cursorposition ein</translation>
    </message>
    <message>
        <source>Dial P&amp;hone...</source>
        <translation>Telefonnummer &amp;wählen...</translation>
    </message>
    <message>
        <source>Dial phone number selected in the text window
Dial phone number</source>
        <translation>Wählt die im Textfenster markierte Telefonnummer
Telefonnummer wählen</translation>
    </message>
    <message>
        <source>Select a new font for the text window</source>
        <translation>Wählt eine neue Schriftart für das Textfenster</translation>
    </message>
    <message>
        <source>&amp;Switch Between Outline and Text	F6</source>
        <translation>&amp;Zwischen Gliederung und Text wechseln	F6</translation>
    </message>
    <message>
        <source>Switch between outline and text windows
Switch</source>
        <translation>Wechselt zwischen Gliederungs- und Textfenster
Wechseln</translation>
    </message>
    <message>
        <source>Maximize &amp;Outline</source>
        <translation>&amp;Gliederung maximieren</translation>
    </message>
    <message>
        <source>Make the outline window as large as possible
Maximize outline</source>
        <translation>Vergrößert das Gliederungsfenster so weit wie möglich
Gliederung maximieren</translation>
    </message>
    <message>
        <source>Maximize &amp;Text</source>
        <translation>&amp;Text maximieren</translation>
    </message>
    <message>
        <source>Make the text window as large as possible
Maximize text</source>
        <translation>Vergrößert das Textfenster so weit wie möglich
Text maximieren</translation>
    </message>
    <message>
        <source>&amp;Display Outline and Text</source>
        <translation>Gliederung &amp;und Text anzeigen</translation>
    </message>
    <message>
        <source>Display both the outline and text windows
Display outline and text</source>
        <translation>Zeigt Gliederungs- und Textfenster an
Gliederung und Text anzeigen</translation>
    </message>
    <message>
        <source>Move S&amp;plit	F4</source>
        <translation>Tei&amp;lung verschieben	F4</translation>
    </message>
    <message>
        <source>Move the divider between the Outline and Text windows
Move divider</source>
        <translation>Verschiebt die Teilung zwischen Gliederungs- und Textfenster
Teilung verschieben</translation>
    </message>
    <message>
        <source>&amp;Search...	F7</source>
        <translation>&amp;Suchen...	F7</translation>
    </message>
    <message>
        <source>Search for outline items containing specific text
Search for outline items</source>
        <translation>Sucht nach Gliederungselementen, die einen bestimmten Text enthalten
Gliederungselemente suchen</translation>
    </message>
    <message>
        <source>&amp;View Previous Search Results...	F8</source>
        <translation>&amp;Vorherige Suchergebnisse anzeigen...	F8</translation>
    </message>
    <message>
        <source>View outline items found by previous search
View previous search results</source>
        <translation>Zeigt die bei der vorigen Suche gefundenen Gliederungselemente an
Vorherige Suchergebnisse anzeigen</translation>
    </message>
    <message>
        <source>&amp;Next Search Word	F9</source>
        <translation>&amp;Nächstes Suchwort	F9</translation>
    </message>
    <message>
        <source>Move cursor to next search word found in the text
Next Search Word</source>
        <translation>Setzt den Cursor auf das nächste im Text gefundene Suchwort
Nächstes Suchwort</translation>
    </message>
    <message>
        <source>&amp;Previous Search Word	F10</source>
        <translation>V&amp;origes Suchwort	F10</translation>
    </message>
    <message>
        <source>Move cursor to previous search word found in the text
Previous Search Word</source>
        <translation>Setzt den Cursor auf das vorige im Text gefundene Suchwort
Voriges Suchwort</translation>
    </message>
    <message>
        <source>Next Searc&amp;h Item	F11</source>
        <translation>Nächstes gefundenes &amp;Element	F11</translation>
    </message>
    <message>
        <source>Go to next item containing the searched-for text
Next Search Item</source>
        <translation>Geht zum nächsten Element, das den gesuchten Text enthält
Nächstes gefundenes Element</translation>
    </message>
    <message>
        <source>Previous Search &amp;Item	F12</source>
        <translation>Voriges gefundenes E&amp;lement	F12</translation>
    </message>
    <message>
        <source>Go to previous item containing the searched-for text
Previous Search Item</source>
        <translation>Geht zum vorigen Element, das den gesuchten Text enthält
Voriges gefundenes Element</translation>
    </message>
    <message>
        <source>&amp;Visit Web Site(s)	F5</source>
        <translation>&amp;Websites besuchen	F5</translation>
    </message>
    <message>
        <source>Visit web site(s) in the current topic
Visit web site(s)</source>
        <translation>Besucht die Websites im aktuellen Thema
Websites besuchen</translation>
    </message>
    <message>
        <source>&amp;Settings...</source>
        <translation>&amp;Einstellungen...</translation>
    </message>
    <message>
        <source>Configure Orlith based on your preferences</source>
        <translation>Richtet Orlith nach Ihren Wünschen ein</translation>
    </message>
    <message>
        <source>&amp;Orlith Help Topics</source>
        <translation>&amp;Hilfethemen zu Orlith</translation>
    </message>
    <message>
        <source>List Help topics
Help Index</source>
        <translation>Listet die Hilfethemen auf (auf Englisch)
Hilfeindex</translation>
    </message>
    <message>
        <source>&amp;Using Help</source>
        <translation>Hilfe &amp;verwenden</translation>
    </message>
    <message>
        <source>Display instructions about how to use help
Help</source>
        <translation>Zeigt an, wie die Hilfe verwendet wird (auf Englisch)
Hilfe</translation>
    </message>
    <message>
        <source>Visit Our &amp;Web Site</source>
        <translation>Unsere &amp;Website besuchen</translation>
    </message>
    <message>
        <source>Visit Tollenmark&apos; Web Site</source>
        <translation>Besucht die Website von Tollenmark</translation>
    </message>
    <message>
        <source>&amp;About Orlith...</source>
        <translation>Ü&amp;ber Orlith...</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright
About</source>
        <translation>Zeigt Programminformationen, Versionsnummer und Copyright an
Info</translation>
    </message>
    <message>
        <source>Display help for clicked on buttons, menus and windows
Help</source>
        <translation>Zeigt Hilfe zu angeklickten Schaltflächen, Menüs und Fenstern an
Hilfe</translation>
    </message>
    <message>
        <source>Display help for current task or command
Help</source>
        <translation>Zeigt Hilfe zur aktuellen Aufgabe oder zum aktuellen Befehl an
Hilfe</translation>
    </message>
    <message>
        <source>Find the specified text
Find</source>
        <translation>Sucht nach dem angegebenen Text
Suchen</translation>
    </message>
    <message>
        <source>Replace specific text with different text
Replace</source>
        <translation>Ersetzt einen bestimmten Text durch einen anderen
Ersetzen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Outline</source>
        <translation>&amp;Gliederung</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>&amp;Web</source>
        <translation>&amp;Web</translation>
    </message>
    <message>
        <source>O&amp;ptions</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>CAP</source>
        <translation>GROSS</translation>
    </message>
    <message>
        <source>NUM</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>OVR</source>
        <translation>ÜB</translation>
    </message>
    <message>
        <source>Typing</source>
        <translation>Eingabe</translation>
    </message>
    <message>
        <source>Drag and Drop</source>
        <translation>Ziehen und Ablegen</translation>
    </message>
    <message>
        <source>Opening file:  </source>
        <translation>Datei wird geöffnet:  </translation>
    </message>
    <message>
        <source>Saving file:  </source>
        <translation>Datei wird gespeichert:  </translation>
    </message>
    <message>
        <source>% complete</source>
        <translation> % erledigt</translation>
    </message>
    <message>
        <source>Press F1 for help</source>
        <translation>Drücken Sie F1, um Hilfe zu erhalten.</translation>
    </message>
    <message>
        <source>Unexpected file format.</source>
        <translation>Unerwartetes Dateiformat.</translation>
    </message>
    <message>
        <source>Failed to open document.</source>
        <translation>Das Dokument konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Failed to save document.</source>
        <translation>Das Dokument konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>An item&apos;s title or text is too long to be saved.</source>
        <translation>Der Titel oder Text eines Elements ist zu lang, um gespeichert zu werden.</translation>
    </message>
    <message>
        <source>An unknown error occurred while accessing %1.</source>
        <translation>Beim Zugriff auf %1 ist ein unbekannter Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>%1 was not found.</source>
        <translation>%1 wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>%1 contains an invalid path.</source>
        <translation>%1 enthält einen ungültigen Pfad.</translation>
    </message>
    <message>
        <source>%1 could not be opened because there are too many open files.</source>
        <translation>%1 konnte nicht geöffnet werden, weil zu viele Dateien geöffnet sind.</translation>
    </message>
    <message>
        <source>Access to %1 was denied.</source>
        <translation>Der Zugriff auf %1 wurde verweigert.</translation>
    </message>
    <message>
        <source>A hardware I/O error was reported while accessing %1.</source>
        <translation>Beim Zugriff auf %1 wurde ein Hardware-E/A-Fehler gemeldet.</translation>
    </message>
    <message>
        <source>A sharing violation occurred while accessing %1.</source>
        <translation>Beim Zugriff auf %1 ist eine Freigabeverletzung aufgetreten.</translation>
    </message>
    <message>
        <source>A locking violation occurred while accessing %1.</source>
        <translation>Beim Zugriff auf %1 ist eine Sperrverletzung aufgetreten.</translation>
    </message>
    <message>
        <source>Disk full while accessing %1.</source>
        <translation>Beim Zugriff auf %1 war der Datenträger voll.</translation>
    </message>
    <message>
        <source>Out of memory.</source>
        <translation>Nicht genügend Arbeitsspeicher.</translation>
    </message>
    <message>
        <source>Fatal Error.  Out of memory.</source>
        <translation>Schwerer Fehler.  Nicht genügend Arbeitsspeicher.</translation>
    </message>
    <message>
        <source>Outline</source>
        <translation>Gliederung</translation>
    </message>
    <message>
        <source>level %1</source>
        <translation>Ebene %1</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>has text</source>
        <translation>hat Text</translation>
    </message>
    <message>
        <source>Expand</source>
        <translation>Aufklappen</translation>
    </message>
    <message>
        <source>Shows the item&apos;s subordinate items</source>
        <translation>Zeigt die untergeordneten Elemente des Elements</translation>
    </message>
    <message>
        <source>Collapse</source>
        <translation>Zuklappen</translation>
    </message>
    <message>
        <source>Hides the item&apos;s subordinate items</source>
        <translation>Blendet die untergeordneten Elemente des Elements aus</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Keep notes as an outline of items, each with its own text.</source>
        <translation>Notizen als Gliederung von Elementen führen, jedes mit seinem eigenen Text.</translation>
    </message>
    <message>
        <source>Usage: orlith --print-pdf [--paper SIZE] [--landscape] OUT.pdf FILE</source>
        <translation>Aufruf: orlith --print-pdf [--paper GRÖSSE] [--landscape] AUSGABE.pdf DATEI</translation>
    </message>
    <message>
        <source>Cannot write %1.</source>
        <translation>%1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Unknown paper size %1.</source>
        <translation>Unbekanntes Papierformat %1.</translation>
    </message>
    <message>
        <source>Failed to start print job.</source>
        <translation>Der Druckauftrag konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>%1 is not accepting jobs.</source>
        <translation>%1 nimmt keine Aufträge an.</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Druckvorschau</translation>
    </message>
    <message>
        <source>&amp;Print Outline</source>
        <translation>&amp;Gliederung drucken</translation>
    </message>
    <message>
        <source>Print &amp;Text</source>
        <translation>&amp;Text drucken</translation>
    </message>
    <message>
        <source>Print Outline &amp;and Text</source>
        <translation>Gliederung &amp;und Text drucken</translation>
    </message>
    <message>
        <source>Print &amp;Selected Items</source>
        <translation>&amp;Markierte Elemente drucken</translation>
    </message>
    <message>
        <source>Print All &amp;Items</source>
        <translation>&amp;Alle Elemente drucken</translation>
    </message>
    <message>
        <source>Print &amp;Headings</source>
        <translation>Ü&amp;berschriften drucken</translation>
    </message>
    <message>
        <source>Print Page &amp;Numbers</source>
        <translation>Seiten&amp;zahlen drucken</translation>
    </message>
    <message>
        <source>Set &amp;Margins...</source>
        <translation>&amp;Ränder festlegen...</translation>
    </message>
    <message>
        <source>Set &amp;Font...</source>
        <translation>&amp;Schriftart festlegen...</translation>
    </message>
    <message>
        <source>Margins</source>
        <translation>Ränder</translation>
    </message>
    <message>
        <source>&amp;Left:</source>
        <translation>&amp;Links:</translation>
    </message>
    <message>
        <source>&amp;Top:</source>
        <translation>O&amp;ben:</translation>
    </message>
    <message>
        <source>&amp;Right:</source>
        <translation>&amp;Rechts:</translation>
    </message>
    <message>
        <source>&amp;Bottom:</source>
        <translation>&amp;Unten:</translation>
    </message>
    <message>
        <source>&amp;Inches</source>
        <translation>&amp;Zoll</translation>
    </message>
    <message>
        <source>C&amp;entimeters</source>
        <translation>Z&amp;entimeter</translation>
    </message>
    <message>
        <source>Please enter a number.</source>
        <translation>Bitte geben Sie eine Zahl ein.</translation>
    </message>
    <message>
        <source>Please enter a number between %1 and %2.</source>
        <translation>Bitte geben Sie eine Zahl zwischen %1 und %2 ein.</translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation>Änderungen an %1 speichern?</translation>
    </message>
    <message>
        <source>Warning:  Cannot save backup file %s.</source>
        <translation>Warnung:  Die Sicherungsdatei %s kann nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Orlith Files (*.orl *.ORL)</source>
        <translation>Orlith-Dateien (*.orl *.ORL)</translation>
    </message>
    <message>
        <source>%1

This file has been changed on disk since Orlith opened or last saved it, perhaps by another Orlith session or another program. Saving now would replace those changes with this document.

Overwrite the file, save this document under another name, or cancel the save?</source>
        <translation>%1

Diese Datei wurde auf dem Datenträger geändert, seit Orlith sie geöffnet oder zuletzt gespeichert hat, vielleicht von einer anderen Orlith-Sitzung oder einem anderen Programm. Jetzt zu speichern würde diese Änderungen durch dieses Dokument ersetzen.

Die Datei überschreiben, dieses Dokument unter einem anderen Namen speichern oder das Speichern abbrechen?</translation>
    </message>
    <message>
        <source>&amp;Overwrite</source>
        <translation>&amp;Überschreiben</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>Not saved automatically: %1 has been changed on disk by another program. Use Save or Save As.</source>
        <translation>Nicht automatisch gespeichert: %1 wurde auf dem Datenträger von einem anderen Programm geändert. Verwenden Sie „Speichern“ oder „Speichern unter“.</translation>
    </message>
    <message>
        <source>Orlith was ended before the changes to %1 were saved. They were kept in a recovery file.

Recover them (the document opens with those changes, not yet saved), or discard them?</source>
        <translation>Orlith wurde beendet, bevor die Änderungen an %1 gespeichert waren. Sie wurden in einer Wiederherstellungsdatei aufbewahrt.

Sollen sie wiederhergestellt werden (das Dokument wird mit diesen Änderungen geöffnet, noch nicht gespeichert) oder verworfen werden?</translation>
    </message>
    <message>
        <source>Orlith was ended before the changes to %1 were saved. They were kept in a recovery file, but the file has been saved or changed since then, so these changes are older than the file.

Recover them as a new, untitled document (the file stays as it is), or discard them?</source>
        <translation>Orlith wurde beendet, bevor die Änderungen an %1 gespeichert waren. Sie wurden in einer Wiederherstellungsdatei aufbewahrt, doch die Datei wurde seitdem gespeichert oder geändert, diese Änderungen sind also älter als die Datei.

Sollen sie als neues, unbenanntes Dokument wiederhergestellt werden (die Datei bleibt, wie sie ist) oder verworfen werden?</translation>
    </message>
    <message>
        <source>&amp;Recover</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Verwerfen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Change Title</source>
        <translation>Titel ändern</translation>
    </message>
    <message>
        <source>&amp;Item Title:</source>
        <translation>&amp;Titel des Elements:</translation>
    </message>
    <message>
        <source>Title must be non-blank.</source>
        <translation>Der Titel darf nicht leer sein.</translation>
    </message>
    <message>
        <source>The item cannot be inserted because the Outline listbox is full.</source>
        <translation>Das Element kann nicht eingefügt werden, weil die Gliederungsliste voll ist.</translation>
    </message>
    <message>
        <source>Confirm Delete</source>
        <translation>Löschen bestätigen</translation>
    </message>
    <message>
        <source>Delete &quot;%s&quot;?</source>
        <translation>„%s“ löschen?</translation>
    </message>
    <message>
        <source>Delete &quot;%s&quot; and all subordinate items?</source>
        <translation>„%s“ und alle untergeordneten Elemente löschen?</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translation>Ja, &amp;alle</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Abbre&amp;chen</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Paste &amp;above selected item</source>
        <translation>Ober&amp;halb des markierten Elements einfügen</translation>
    </message>
    <message>
        <source>Paste &amp;below selected item</source>
        <translation>&amp;Unterhalb des markierten Elements einfügen</translation>
    </message>
    <message>
        <source>Drop</source>
        <translation>Ablegen</translation>
    </message>
    <message>
        <source>Drop &amp;above selected item</source>
        <translation>Ober&amp;halb des markierten Elements ablegen</translation>
    </message>
    <message>
        <source>Drop &amp;below selected item</source>
        <translation>&amp;Unterhalb des markierten Elements ablegen</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Versenden</translation>
    </message>
    <message>
        <source>&amp;Selected text only</source>
        <translation>Nur &amp;markierter Text</translation>
    </message>
    <message>
        <source>&amp;All text</source>
        <translation>&amp;Gesamter Text</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>Cannot export outline items.  Make sure there is sufficient space on the disk.</source>
        <translation>Die Gliederungselemente können nicht exportiert werden.  Stellen Sie sicher, dass auf dem Datenträger genügend Platz frei ist.</translation>
    </message>
    <message>
        <source>The selected outline items are too long to be handed to the e-mail program (more than %1 bytes).  Use Export on the File menu to save them in a text file, and attach the file to a message instead.</source>
        <translation>Die markierten Gliederungselemente sind zu lang, um sie an das E-Mail-Programm zu übergeben (mehr als %1 Byte).  Speichern Sie sie mit „Exportieren“ im Menü „Datei“ in einer Textdatei und hängen Sie die Datei stattdessen an eine Nachricht an.</translation>
    </message>
    <message>
        <source>OPML Files (*.opml *.OPML)</source>
        <translation>OPML-Dateien (*.opml *.OPML)</translation>
    </message>
    <message>
        <source>%1 cannot be opened as an OPML outline:</source>
        <translation>%1 kann nicht als OPML-Gliederung geöffnet werden:</translation>
    </message>
    <message>
        <source>---&gt; Select Outline / Add Below to add items &lt;---</source>
        <translation>---&gt; Wählen Sie Gliederung / Unterhalb hinzufügen, um Elemente hinzuzufügen &lt;---</translation>
    </message>
    <message>
        <source>Go to the Options menu and select &quot;Settings&quot; and specify a valid filename.</source>
        <translation>Wählen Sie im Menü „Optionen“ den Befehl „Einstellungen“ und geben Sie einen gültigen Dateinamen an.</translation>
    </message>
    <message>
        <source>Orlith is Already Running</source>
        <translation>Orlith wird bereits ausgeführt</translation>
    </message>
    <message>
        <source>To go to an existing Orlith session, select it and press &quot;Go To Existing Session&quot;.  Otherwise, press &quot;Go To New Session&quot;.</source>
        <translation>Um zu einer vorhandenen Orlith-Sitzung zu wechseln, wählen Sie sie aus und klicken Sie auf „Zur vorhandenen Sitzung“.  Klicken Sie andernfalls auf „Zur neuen Sitzung“.</translation>
    </message>
    <message>
        <source>&amp;Existing Session(s):</source>
        <translation>&amp;Vorhandene Sitzungen:</translation>
    </message>
    <message>
        <source>&amp;Go To Existing Session</source>
        <translation>&amp;Zur vorhandenen Sitzung</translation>
    </message>
    <message>
        <source>Go To &amp;New Session</source>
        <translation>Zur &amp;neuen Sitzung</translation>
    </message>
    <message>
        <source>Orlith (process %1) is not answering</source>
        <translation>Orlith (Prozess %1) antwortet nicht</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Startup File</source>
        <translation>Startdatei</translation>
    </message>
    <message>
        <source>Saving</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Darstellung</translation>
    </message>
    <message>
        <source>Misc</source>
        <translation>Sonstiges</translation>
    </message>
    <message>
        <source>&amp;Load the following file on start-up:</source>
        <translation>Folgende Datei beim Start &amp;laden:</translation>
    </message>
    <message>
        <source>Load &amp;most recently opened file on start-up</source>
        <translation>&amp;Zuletzt geöffnete Datei beim Start laden</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t automatically load file on start-up</source>
        <translation>&amp;Keine Datei automatisch beim Start laden</translation>
    </message>
    <message>
        <source>&amp;Specify File...</source>
        <translation>Datei &amp;angeben...</translation>
    </message>
    <message>
        <source>Select Orlith File</source>
        <translation>Orlith-Datei auswählen</translation>
    </message>
    <message>
        <source>&amp;Automatically save document every</source>
        <translation>Dokument a&amp;utomatisch speichern alle</translation>
    </message>
    <message numerus="yes">
        <source>minutes</source>
        <translation>
            <numerusform>Minute</numerusform>
            <numerusform>Minuten</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Before saving a file, save the old file as &lt;FILENAME&gt;.BAK.</source>
        <translation>&amp;Vor dem Speichern die alte Datei als &lt;DATEINAME&gt;.BAK sichern.</translation>
    </message>
    <message>
        <source>&amp;Remember outline arrangement</source>
        <translation>Anordnung der &amp;Gliederung merken</translation>
    </message>
    <message>
        <source>Remember window &amp;size and position</source>
        <translation>Größe und &amp;Position des Fensters merken</translation>
    </message>
    <message>
        <source>Splitter bar orientation:</source>
        <translation>Ausrichtung der Trennleiste:</translation>
    </message>
    <message>
        <source>&amp;Vertical</source>
        <translation>&amp;Senkrecht</translation>
    </message>
    <message>
        <source>&amp;Horizontal</source>
        <translation>&amp;Waagerecht</translation>
    </message>
    <message>
        <source>Dra&amp;w book and page graphics on outline</source>
        <translation>&amp;Buch- und Seitensymbole in der Gliederung zeichnen</translation>
    </message>
    <message>
        <source>Draw nestin&amp;g lines on outline</source>
        <translation>Verbindungs&amp;linien in der Gliederung zeichnen</translation>
    </message>
    <message>
        <source>&amp;Display Toolbar</source>
        <translation>Symbolleis&amp;te anzeigen</translation>
    </message>
    <message>
        <source>Display Status &amp;Bar</source>
        <translation>Statusleiste an&amp;zeigen</translation>
    </message>
    <message>
        <source>&amp;Number outline items in printouts, e-mails, and exports</source>
        <translation>Gliederungselemente in Ausdrucken, E-Mails und Exporten &amp;nummerieren</translation>
    </message>
    <message>
        <source>&amp;Display up to</source>
        <translation>&amp;Höchstens</translation>
    </message>
    <message>
        <source>previously opened files in the File menu MRU list.

This setting will take effect the next time Orlith is run.</source>
        <translation>zuletzt geöffnete Dateien im Menü „Datei“ anzeigen.

Diese Einstellung wird beim nächsten Start von Orlith wirksam.</translation>
    </message>
    <message>
        <source>Press the Specify File button to select a file to load on start-up.</source>
        <translation>Klicken Sie auf „Datei angeben“, um eine Datei zu wählen, die beim Start geladen wird.</translation>
    </message>
    <message>
        <source>Splitter bar orientation change will take effect the next time Orlith is run.</source>
        <translation>Die geänderte Ausrichtung der Trennleiste wird beim nächsten Start von Orlith wirksam.</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Enter one or more words separated by spaces.  Phrases must be quoted, e.g. &quot;Windows 95&quot;.  Press F1 for further details.</source>
        <translation>Geben Sie ein oder mehrere Wörter ein, durch Leerzeichen getrennt.  Wortgruppen müssen in Anführungszeichen stehen, z. B. &quot;Windows 95&quot;.  Drücken Sie F1, um weitere Informationen zu erhalten.</translation>
    </message>
    <message>
        <source>&amp;Search for:</source>
        <translation>&amp;Suchen nach:</translation>
    </message>
    <message>
        <source>S&amp;earch All Outline Items</source>
        <translation>&amp;Alle Gliederungselemente durchsuchen</translation>
    </message>
    <message>
        <source>Sea&amp;rch Selected Outline Items</source>
        <translation>&amp;Markierte Gliederungselemente durchsuchen</translation>
    </message>
    <message>
        <source>Search &amp;Titles</source>
        <translation>&amp;Titel durchsuchen</translation>
    </message>
    <message>
        <source>Search Titles and Te&amp;xt</source>
        <translation>Titel und Te&amp;xt durchsuchen</translation>
    </message>
    <message>
        <source>&amp;Match Whole Word(s) Only</source>
        <translation>Nur &amp;ganze Wörter</translation>
    </message>
    <message>
        <source>Matc&amp;h Case</source>
        <translation>Groß-/Kleinschreibung &amp;beachten</translation>
    </message>
    <message>
        <source>Multiple Word Search Options</source>
        <translation>Optionen für die Suche nach mehreren Wörtern</translation>
    </message>
    <message>
        <source>&amp;All words must be found</source>
        <translation>Alle &amp;Wörter müssen vorkommen</translation>
    </message>
    <message>
        <source>At &amp;least one word must be found</source>
        <translation>Mindestens &amp;ein Wort muss vorkommen</translation>
    </message>
    <message>
        <source>Please enter word(s) to search for</source>
        <translation>Bitte geben Sie die zu suchenden Wörter ein</translation>
    </message>
    <message>
        <source>No items found</source>
        <translation>Keine Elemente gefunden</translation>
    </message>
    <message>
        <source>Search Results</source>
        <translation>Suchergebnisse</translation>
    </message>
    <message>
        <source>&amp;Items Found (%d):</source>
        <translation>Gefundene &amp;Elemente (%d):</translation>
    </message>
    <message>
        <source>&amp;Go To Item</source>
        <translation>&amp;Gehe zu Element</translation>
    </message>
    <message>
        <source>&amp;New Search...</source>
        <translation>&amp;Neue Suche...</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>This topic does not contain any web addresses.</source>
        <translation>Dieses Thema enthält keine Webadressen.</translation>
    </message>
    <message>
        <source>World Wide Web</source>
        <translation>World Wide Web</translation>
    </message>
    <message>
        <source>&amp;Web Sites:</source>
        <translation>&amp;Websites:</translation>
    </message>
    <message>
        <source>&amp;Go To Web Site</source>
        <translation>&amp;Gehe zu Website</translation>
    </message>
    <message>
        <source>Cannot dial phone number</source>
        <translation>Die Telefonnummer kann nicht gewählt werden</translation>
    </message>
    <message>
        <source>Orlith Help</source>
        <translation>Orlith-Hilfe (auf Englisch)</translation>
    </message>
    <message>
        <source>Orlith Help - </source>
        <translation>Orlith-Hilfe (auf Englisch) - </translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Vorwärts</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>kernel </source>
        <translation>Kernel </translation>
    </message>
    <message>
        <source>About Orlith</source>
        <translation>Über Orlith</translation>
    </message>
    <message>
        <source>Orlith v. 1.36 for </source>
        <translation>Orlith v. 1.36 für </translation>
    </message>
    <message>
        <source>Insert Text File</source>
        <translation>Textdatei einfügen</translation>
    </message>
    <message>
        <source>Text Files (*.txt);;All Files (*)</source>
        <translation>Textdateien (*.txt);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Cannot insert text file</source>
        <translation>Die Textdatei kann nicht eingefügt werden</translation>
    </message>
    <message>
        <source>Cannot insert text file: the text would be longer than the text pane can hold.</source>
        <translation>Die Textdatei kann nicht eingefügt werden: Der Text wäre länger, als der Textbereich fassen kann.</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Fi&amp;nd what:</source>
        <translation>&amp;Suchen nach:</translation>
    </message>
    <message>
        <source>Re&amp;place with:</source>
        <translation>&amp;Ersetzen durch:</translation>
    </message>
    <message>
        <source>Match &amp;whole word only</source>
        <translation>Nur &amp;ganzes Wort suchen</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>Groß-/&amp;Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Richtung</translation>
    </message>
    <message>
        <source>&amp;Up</source>
        <translation>&amp;Nach oben</translation>
    </message>
    <message>
        <source>&amp;Down</source>
        <translation>Nach &amp;unten</translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>Erse&amp;tzen</translation>
    </message>
    <message>
        <source>Replace &amp;All</source>
        <translation>&amp;Alle ersetzen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Cannot find &quot;%1&quot;.</source>
        <translation>„%1“ wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The outline&apos;s items, a row each. Enter opens or closes an item; F6 goes to its text.</source>
        <translation>Die Elemente der Gliederung, eins je Zeile. Eingabe klappt ein Element auf oder zu; F6 wechselt zu seinem Text.</translation>
    </message>
    <message>
        <source>The text of the item selected in the outline. F6 goes back to the outline.</source>
        <translation>Der Text des in der Gliederung markierten Elements. F6 wechselt zurück zur Gliederung.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Diese Hilfe anzeigen und beenden.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Die Version anzeigen und beenden.</translation>
    </message>
    <message>
        <source>Write the whole outline of FILE to OUT.pdf, as Print with &quot;Print All Items&quot; and the stored print options makes it, and exit; no window opens.</source>
        <translation>Die ganze Gliederung aus DATEI nach AUSGABE.pdf schreiben, wie „Drucken“ mit „Alle Elemente drucken“ und den gespeicherten Druckoptionen, und beenden; es öffnet sich kein Fenster.</translation>
    </message>
    <message>
        <source>The paper of --print-pdf: A4, A5, Letter, Legal, Executive, ... (default: the default printer&apos;s paper, else the paper of the locale, LC_PAPER, else A4).</source>
        <translation>Das Papier für --print-pdf: A4, A5, Letter, Legal, Executive, ... (Standard: das Papier des Standarddruckers, sonst das des Gebietsschemas, LC_PAPER, sonst A4).</translation>
    </message>
    <message>
        <source>SIZE</source>
        <translation>GRÖSSE</translation>
    </message>
    <message>
        <source>Lay the pages of --print-pdf out in landscape.</source>
        <translation>Die Seiten von --print-pdf im Querformat anlegen.</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>DATEI</translation>
    </message>
    <message>
        <source>The outline file (.orl) to open.</source>
        <translation>Die zu öffnende Gliederungsdatei (.orl).</translation>
    </message>
    <message>
        <source>[FILE]</source>
        <translation>[DATEI]</translation>
    </message>
    <message>
        <source>OUT.pdf</source>
        <translation>AUSGABE.pdf</translation>
    </message>
    <message>
        <source>With --print-pdf, the PDF to write, before FILE.</source>
        <translation>Mit --print-pdf die zu schreibende PDF-Datei, vor DATEI.</translation>
    </message>
    <message>
        <source>| --print-pdf [--paper SIZE] [--landscape] OUT.pdf FILE</source>
        <translation>| --print-pdf [--paper GRÖSSE] [--landscape] AUSGABE.pdf DATEI</translation>
    </message>
    <message>
        <source>&amp;Check Spelling</source>
        <translation>&amp;Rechtschreibung prüfen</translation>
    </message>
    <message>
        <source>Underline misspelt words in the text and in titles
Check spelling</source>
        <translation>Unterstreicht falsch geschriebene Wörter im Text und in Titeln
Rechtschreibung prüfen</translation>
    </message>
    <message>
        <source>Spelling &amp;Languages...</source>
        <translation>&amp;Sprachen der Rechtschreibprüfung...</translation>
    </message>
    <message>
        <source>Choose the languages whose dictionaries check spelling
Spelling languages</source>
        <translation>Wählt die Sprachen, deren Wörterbücher die Rechtschreibung prüfen
Sprachen der Rechtschreibprüfung</translation>
    </message>
    <message>
        <source>Add t&amp;o Dictionary</source>
        <translation>Zum Wörter&amp;buch hinzufügen</translation>
    </message>
    <message>
        <source>Add the word to your own dictionary
Add to dictionary</source>
        <translation>Nimmt das Wort in Ihr eigenes Wörterbuch auf
Zum Wörterbuch hinzufügen</translation>
    </message>
    <message>
        <source>I&amp;gnore</source>
        <translation>I&amp;gnorieren</translation>
    </message>
    <message>
        <source>Take the word as spelt right until Orlith ends
Ignore word</source>
        <translation>Lässt das Wort gelten, bis Orlith beendet wird
Wort ignorieren</translation>
    </message>
    <message>
        <source>%1 is a folder, not a file.</source>
        <translation>%1 ist ein Ordner, keine Datei.</translation>
    </message>
    <message>
        <source>%1 is not a regular file: it is a device, a named pipe or a socket.</source>
        <translation>%1 ist keine gewöhnliche Datei, sondern ein Gerät, eine benannte Pipe oder ein Socket.</translation>
    </message>
    <message>
        <source>%1 could not be replaced: its folder refused the new name. The file is as it was before the save.</source>
        <translation>%1 konnte nicht ersetzt werden: Der Ordner hat den neuen Namen abgelehnt. Die Datei ist unverändert wie vor dem Speichern.</translation>
    </message>
    <message>
        <source>selected</source>
        <translation>markiert</translation>
    </message>
    <message>
        <source>Warning:  Cannot save backup file %1.

The folder takes no new file, so the document can only be written over where it is: if that write fails, the file is left incomplete.

Press OK to write over it, or Cancel to leave it as it is.</source>
        <translation>Warnung:  Die Sicherungsdatei %1 kann nicht gespeichert werden.

Der Ordner nimmt keine neue Datei auf, daher kann das Dokument nur an seiner Stelle überschrieben werden: Schlägt das Schreiben fehl, bleibt die Datei unvollständig.

Klicken Sie auf OK, um sie zu überschreiben, oder auf Abbrechen, um sie unverändert zu lassen.</translation>
    </message>
    <message>
        <source>Markdown Files (*.md *.markdown *.MD *.MARKDOWN)</source>
        <translation>Markdown-Dateien (*.md *.markdown *.MD *.MARKDOWN)</translation>
    </message>
    <message>
        <source>CherryTree Documents (*.ctd *.ctb *.CTD *.CTB)</source>
        <translation>CherryTree-Dokumente (*.ctd *.ctb *.CTD *.CTB)</translation>
    </message>
    <message>
        <source>%1 cannot be opened as a CherryTree document:</source>
        <translation>%1 kann nicht als CherryTree-Dokument geöffnet werden:</translation>
    </message>
    <message>
        <source>%1 cannot be opened as a Markdown outline:</source>
        <translation>%1 kann nicht als Markdown-Gliederung geöffnet werden:</translation>
    </message>
    <message>
        <source>Spelling Languages</source>
        <translation>Sprachen der Rechtschreibprüfung</translation>
    </message>
    <message>
        <source>&amp;Check spelling with these dictionaries:</source>
        <translation>Rechtschreibung mit diesen &amp;Wörterbüchern prüfen:</translation>
    </message>
    <message>
        <source>(no spelling suggestions)</source>
        <translation>(keine Vorschläge)</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Element</translation>
    </message>
    <message>
        <source>HTML Files (*.html *.htm *.HTML *.HTM)</source>
        <translation>HTML-Dateien (*.html *.htm *.HTML *.HTM)</translation>
    </message>
</context>
</TS>

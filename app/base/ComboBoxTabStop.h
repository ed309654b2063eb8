#pragma once
// An editable combo box as one Tab stop. GTK makes its text and its
// drop-down button two: once the list holds entries, Tab from the text lands
// on the button, and what a person types next is lost instead of reaching the
// next field. The button keeps its click, and Alt+Down in the text still
// opens the list. GUI thread.
class wxComboBox;

// Called once per combo box, after it is made; nothing without GTK.
void MakeComboBoxOneTabStop(wxComboBox* box);

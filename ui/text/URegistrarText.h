#pragma once
// Registers the text panes with the class registry, so that layouts make them by their class
// identifiers: the combo box ('Comb') and the theme text box ('ttxb').
void RegisterTextClasses();

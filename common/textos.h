#pragma once

#include <QString>

// The text without the blanks at either end (blanks only: a tab or a line break stays), as the
// broker's tools trim their texts.
QString sinBlancos(const QString &texto);

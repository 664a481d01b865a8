// Platform code only (a toolkit bridge): the standard buttons of the toolkit's boxes and dialogs
// captioned in Italian, whatever the language the toolkit runs in.
#pragma once

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QString>
#include <QWidget>

namespace platform {

// The Italian caption of a standard button; empty for one that has none here.
inline QString italian_caption(QDialogButtonBox::StandardButton b) {
  switch (b) {
    case QDialogButtonBox::Ok:
      return QStringLiteral("OK");
    case QDialogButtonBox::Cancel:
      return QStringLiteral("Annulla");
    case QDialogButtonBox::Yes:
      return QStringLiteral("S\u00EC");
    case QDialogButtonBox::No:
      return QStringLiteral("No");
    case QDialogButtonBox::Retry:
      return QStringLiteral("Riprova");
    case QDialogButtonBox::Ignore:
      return QStringLiteral("Ignora");
    case QDialogButtonBox::Abort:
      return QStringLiteral("Interrompi");
    case QDialogButtonBox::Close:
      return QStringLiteral("Chiudi");
    default:
      return {};
  }
}

// Captions in Italian every standard button of the button boxes the dialog holds.
inline void italian_buttons(QWidget& dialog) {
  for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>())
    for (QAbstractButton* b : box->buttons()) {
      const QString t = italian_caption(box->standardButton(b));
      if (!t.isEmpty()) b->setText(t);
    }
}

}  // namespace platform

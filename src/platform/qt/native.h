// Platform code only (a toolkit bridge): the toolkit object behind each handle of platform/native.h,
// and back. A handle is the toolkit object's own address under another name.
#pragma once

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include "platform/native.h"

namespace platform {

inline QWidget* qt(NativeWidget* w) { return reinterpret_cast<QWidget*>(w); }
inline QAction* qt(NativeAction* a) { return reinterpret_cast<QAction*>(a); }
inline QMenu* qt(NativeMenu* m) { return reinterpret_cast<QMenu*>(m); }
inline QMenuBar* qt(NativeMenuBar* b) { return reinterpret_cast<QMenuBar*>(b); }
inline QImage* qt(NativeImage* i) { return reinterpret_cast<QImage*>(i); }
inline const QImage* qt(const NativeImage* i) { return reinterpret_cast<const QImage*>(i); }

inline NativeWidget* native(QWidget* w) { return reinterpret_cast<NativeWidget*>(w); }
inline NativeAction* native(QAction* a) { return reinterpret_cast<NativeAction*>(a); }
inline NativeMenu* native(QMenu* m) { return reinterpret_cast<NativeMenu*>(m); }
inline NativeMenuBar* native(QMenuBar* b) { return reinterpret_cast<NativeMenuBar*>(b); }
inline NativeImage* native(QImage* i) { return reinterpret_cast<NativeImage*>(i); }
inline const NativeImage* native(const QImage* i) { return reinterpret_cast<const NativeImage*>(i); }

}  // namespace platform

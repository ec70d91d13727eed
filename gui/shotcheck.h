// What a person sees at a glance on a rendered screen, checked by the screenshot programs: a
// picture that came out blank, and a control whose text does not fit inside it (cut off at its
// edge, or the control itself reaching past its parent).
//
// The program's own controls say whether their text fits through a `textFits` property; the
// standard labels and buttons are measured here. Any screen can be checked with one call:
//
//     const QStringList faults = checkShot("options-de", &dialog, dialog.grab().toImage());
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

class QWidget;

namespace chess {

// True for a null picture, and for one whose pixels are all of a single colour.
bool isBlankPicture(const QImage& picture);

// Whether the text a control shows fits inside it. Controls without text fit.
bool textFits(const QWidget* control);

// The controls under `root` (root included) that are visible within it and whose text does not
// fit, or that show text and reach outside their parent; one line each naming the control.
QStringList overflowingControls(const QWidget* root);

// Both checks for one shot: empty when the shot is fine, else one line per fault, each starting
// with the shot's name.
QStringList checkShot(const QString& shot, const QWidget* root, const QImage& picture);

}  // namespace chess

#pragma once
// The fixed texts of the System Size window: captions, notes and help.
#include <QString>
#include <cstdint>

namespace config::size {

QString SizeCaption(int s);     // OptSize(s)
QString SizeToolTip(int s);
QString SizeMaxCaption(int s);  // LabMax(s)
QString SizeFocusNote(int s);   // the note while OptSize(s) has the focus
QString SizeRestoreNote(int s); // the note of a restored size

QString GeneratorCaption(int k);  // OptSmall(k)
QString GeneratorNote(int k);     // "" for option 7: the note stays
QString MountingCaption(int m);   // OptShelf(m)
QString MountingToolTip(int m);
QString MountingNote(int m);

// The help panels, by the frame clicked.
enum class HelpFrame { Shelf, Size, SmallSpkr, SmallSys, Spkr };
struct HelpText {
    QString title;
    QString text;
    int lines;
    int margin;
};
HelpText Help(HelpFrame f);

extern const char* const EmptyStateNote;
extern const char* const ClickTitleNote;  // after the notes of sizes 1 and 6
extern const char* const DoubleClickReviewNote;

} // namespace config::size

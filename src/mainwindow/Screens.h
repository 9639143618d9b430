#pragma once

namespace hk::mainwindow {

class MDIHousekeeping;

// Attaches the task screens to the frame's commands.
void attachScreens(MDIHousekeeping &frame);

} // namespace hk::mainwindow

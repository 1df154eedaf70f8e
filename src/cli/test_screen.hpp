#pragma once
// A screen that exercises the engine end to end: pictures, text in the five scripts, a
// button that plays a sound, and bodies under physics. Scene name "TestScreen".
namespace Yorrel::Cli {

void RegisterTestScreen();

}  // namespace Yorrel::Cli

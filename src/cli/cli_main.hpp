#pragma once
// The `oden` command: play (default) and the tools for content authors and developers.
namespace Yorrel::Cli {

int OdenMain(int argc, char** argv);

}  // namespace Yorrel::Cli

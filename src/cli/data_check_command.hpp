#pragma once
// "oden data check [--scenario N] FILE...": the content checker for people who write
// master data.
#include <ostream>
#include <string>
#include <vector>

/// files: the arguments after "data check". Each file is checked for the scenario its name
/// gives ("additionalData_1.json" is 1, others 0) unless "--scenario N" comes first.
/// Prints every problem with its place to out and "FILE: ok" for a clean file; usage and
/// unreadable files go to err. Returns 0 when every file is clean, 1 when any has a
/// problem, 2 for bad arguments.
int RunDataCheckCommand(const std::vector<std::string>& files, std::ostream& out,
                        std::ostream& err);

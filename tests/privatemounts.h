#pragma once
// Mounts a test may make without being root: a child process with a user and
// mount namespace of its own, which no other process sees.

#include <QString>

#include <functional>

namespace vxtest
{

/// Runs body in a child process with a user and a mount namespace of its own, where bindFolder
/// works for root and any other user; returns what body returned, or why the child could not run
/// it. The mounts end with the child; what body wrote through them stays in the real folders.
/// body must not use gtest's assertions: they would fail in the child only.
QString inPrivateMounts(const std::function<QString()>& body);

/// Within inPrivateMounts' body: makes folder to a second path to folder from; false on failure.
bool bindFolder(const QString& from, const QString& to);

} // namespace vxtest

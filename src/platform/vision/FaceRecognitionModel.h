#pragma once
// Where the face-recognition network's weights are kept, and whether a file
// there is the one the feature print was fitted with. The file is not in
// Debian; scripts/setup fetches it (see README).
#include <QString>
#include <QStringList>

namespace Vision::FaceRecognitionModel {

inline constexpr const char* kFileName = "dlib_face_recognition_resnet_model_v1.dat";
inline constexpr const char* kFolder = "velmorine/models";     // under each XDG data folder
inline constexpr const char* kDirVariable = "VELMORINE_MODEL_DIR"; // packagers: the one folder to look in
inline constexpr qint64 kSize = 22466066;
inline constexpr const char* kSha256 = "55533b28a95800a551ba546ba62fe69625c7e95a7061c338adffead08719da30";

// The folders looked in, first first: the variable's folder alone when it is
// set, else velmorine/models under the user's and then the system's data
// folders (XDG_DATA_HOME, XDG_DATA_DIRS).
QStringList searchFolders();
QStringList searchFolders(const QString& dirVariable, const QStringList& dataFolders);

// The first file of that name in the folders; empty when there is none.
QString locate();

// True when the file has exactly the expected size and SHA-256. Anything
// else (missing, short, altered) must not be loaded.
bool isExpectedFile(const QString& path);

} // namespace Vision::FaceRecognitionModel

#pragma once

/// The password that moves an account to another device, as the form that sets it and the one that asks for it know it.
namespace handOverPassword {

inline constexpr int kLength = 6;
inline constexpr const char* kPlaceholder = "引き継ぎパスワード";
inline constexpr const char* kWrongLength = "引き継ぎパスワードは\n6文字で入力してください。";
inline constexpr const char* kNotDigits = "引き継ぎパスワードは\n数字のみで入力してください。";

}  // namespace handOverPassword

#pragma once

// Who hears a set-meal slot row: the composer.
class PackageDefaultItemsCellDelegate {
public:
    virtual ~PackageDefaultItemsCellDelegate() = default;
    // A slot with replacements was tapped; its index in the whole set meal.
    virtual void packageDefaultItemsCellDelegatePartButtonClick(int slot) = 0;
};

#pragma once

// Hears the dish video screen: its backdrop was tapped and it has closed itself.
class MovieViewDelegate {
public:
    virtual ~MovieViewDelegate() = default;
    virtual void movieViewCancelButtonClickDelegate() = 0;
};

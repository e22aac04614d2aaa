// Planet: the vertex stage of the textured globes. The mapper sends window positions
// (through the drawing layer's matrices), the tile's texture coordinates, the surface
// brightness as the colour, and the vertex's surface point in the body's own frame (AU from
// the centre) as aSurfaceVector, which the fragment stage lights.
attribute vec3 aSurfaceVector;
varying vec3 vSurface;

void main()
{
    gl_Position = ftransform();
    gl_FrontColor = gl_Color;
    gl_BackColor = gl_Color;
    gl_TexCoord[0] = gl_MultiTexCoord0;
    vSurface = aSurfaceVector;
}
